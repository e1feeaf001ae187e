// Copying never leaves a partial output and never touches the original, whatever fails.
#include "engine/file_copy.h"
#include "engine/rename_session.h"
#include "engine/text_rules.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;

TEST(CandidateName, NumbersBeforeTheExtension) {
    EXPECT_EQ(CandidateName("/o/Deck.pptx", 1), "/o/Deck.pptx");
    EXPECT_EQ(CandidateName("/o/Deck.pptx", 2), "/o/Deck (2).pptx");
    EXPECT_EQ(CandidateName("/o/.pptx", 3), "/o/ (3).pptx");
    EXPECT_EQ(CandidateName("/o.d/noext", 2), "/o.d/noext (2)");
}

TEST(WorkingCopy, FailedCopyLeavesNothingAndOriginalUntouched) {
    TempDir dir;
    PptxSpec s;
    s.slides = {TextShape({"Title"})};
    std::string source = dir.file("deck.pptx");
    WritePptx(source, s);
    std::string before = ReadFile(source);
    std::string out = dir.path() + "/out";
    ::mkdir(out.c_str(), 0755);

    RunOptions options;
    options.outputFolder = out;
    SessionEnvironment env;
    env.diskFullAfter = 100; // the disk "fills up" after 100 bytes
    RenameSession session(options, env);
    auto r = session.run(source, RenameSession::Action::Copy);
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].step, 116);
    EXPECT_EQ(r.problems[0].failure.description, "Cannot write the copy: No space left on device");
    EXPECT_EQ(r.problems[0].failure.kind, FailureKind::NoSpace);
    EXPECT_EQ(r.problems[1].step, 316);
    EXPECT_TRUE(ListFolder(out).empty());
    EXPECT_EQ(ReadFile(source), before);
}

TEST(WorkingCopy, FingerprintIsThatOfTheCopyWhicheverWayItWasMade) {
    // Within one file system the kernel copies and the copy is read back; into another (a tmpfs where there is
    // one) the bytes go through a buffer and are hashed on their way, over several reads for the long one. A
    // source read whole at open is written from memory, in pieces for the long one.
    TempDir dir;
    std::vector<std::string> folders = {dir.path()};
    struct stat here {
    }, shm{};
    if (::stat(dir.path().c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 && here.st_dev != shm.st_dev &&
        ::access("/dev/shm", W_OK) == 0)
        folders.push_back("/dev/shm");
    const std::string sizes[] = {"", "abc", std::string((3u << 20) + 7, 'x')};
    for (const std::string& folder : folders)
        for (const std::string& bytes : sizes)
            for (bool fingerprinted : {true, false})
                for (bool held : {true, false}) {
                    SCOPED_TRACE(folder + ", " + std::to_string(bytes.size()) + " bytes" +
                                 (fingerprinted ? ", hashed while filled" : "") + (held ? ", held in memory" : ""));
                    std::string path = dir.file("source");
                    WriteFile(path, bytes);
                    auto source = SourceFile::open(path, held ? bytes.size() : 0);
                    ASSERT_TRUE(source.ok()) << source.error();
                    EXPECT_EQ(source.value()->whole().whole(bytes.size()), held && !bytes.empty());
                    auto copy = WorkingCopy::create(folder);
                    ASSERT_TRUE(copy.ok()) << copy.error();
                    ASSERT_TRUE(copy.value()->fill(*source.value(), NeverCancelled(), 0, fingerprinted).ok());
                    auto print = copy.value()->fingerprint();
                    ASSERT_TRUE(print.ok()) << print.error();
                    EXPECT_EQ(print.value(), (CopyFingerprint{bytes.size(), Sha256Hex(bytes).value()}));
                    EXPECT_EQ(ReadFile(copy.value()->path()), bytes);
                }
}

TEST(WorkingCopy, PermissionsAreKeptWhereTheFileSystemStoresThemAndNeverCostTheCopy) {
    // What the file system answers to setting the permissions: only a real failure loses the copy. A copy
    // created with its final mode makes no call at all, so not even a failing one matters.
    struct Row {
        const char* what;
        bool createdWithCopyMode;
        int answer; // what the permission call answers; -1: the real call
        bool kept;
    };
    const Row rows[] = {
        {"created with the mode cp gives", true, EIO, true}, {"created private, then given its mode", false, -1, true},
        {"no such call (fusefat)", false, ENOSYS, true},     {"not permitted", false, EPERM, true},
        {"not supported", false, EOPNOTSUPP, true},          {"a real failure", false, EIO, false},
    };
    TempDir dir;
    std::string source = dir.file("src.bin");
    const std::string bytes(300000, 'x');
    WriteFile(source, bytes);
    ::chmod(source.c_str(), 0750);
    auto opened = SourceFile::open(source);
    ASSERT_TRUE(opened);
    const SourceFile& src = *opened.value();
    mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(src.copyMode(), 0750u & ~mask);
    ASSERT_NE(src.copyMode(), 0600u) << "the rows need a mode other than the private one";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string out = dir.file("out");
        ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
        int calls = 0;
        FileSystemCalls fs;
        if (row.answer >= 0)
            fs.setMode = [&](int, mode_t) {
                ++calls;
                return row.answer;
            };
        mode_t created = row.createdWithCopyMode ? src.copyMode() : 0600;
        auto copy = WorkingCopy::create(out, created, fs);
        ASSERT_TRUE(copy);
        struct stat st {};
        ASSERT_EQ(::stat(copy.value()->path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, created);

        Status filled = copy.value()->fill(src);
        EXPECT_EQ(filled.ok(), row.kept);
        if (row.kept) {
            auto placed = PlaceWorkingCopy(*copy.value(), out + "/dest.bin");
            ASSERT_TRUE(placed) << placed.error();
            EXPECT_EQ(ReadFile(out + "/dest.bin"), bytes);
            ASSERT_EQ(::stat((out + "/dest.bin").c_str(), &st), 0);
            // Where the call was refused the copy keeps the mode it was created with, as under cp.
            EXPECT_EQ(st.st_mode & 0777, row.answer >= 0 && !row.createdWithCopyMode ? 0600u : src.copyMode());
        } else {
            EXPECT_EQ(filled.error(), std::string("Cannot set the permissions of the copy: ") + std::strerror(EIO));
            EXPECT_EQ(filled.kind(), FailureKind::Io);
        }
        EXPECT_EQ(calls, row.answer >= 0 && !row.createdWithCopyMode ? 1 : 0);
        copy.value().reset();
        EXPECT_EQ(ListFolder(out), row.kept ? std::vector<std::string>{"dest.bin"} : std::vector<std::string>{});
        std::filesystem::remove_all(out);
    }
}

TEST(WorkingCopy, RemovedWhenDropped) {
    TempDir dir;
    {
        auto copy = WorkingCopy::create(dir.path());
        ASSERT_TRUE(copy.ok());
        EXPECT_EQ(ListFolder(dir.path()).size(), 1u);
    }
    EXPECT_TRUE(ListFolder(dir.path()).empty());
}

TEST(PlanPlacement, SkipsTakenNamesWithoutWriting) {
    TempDir dir;
    WriteFile(dir.file("src.pptx"), "same");
    WriteFile(dir.file("A.pptx"), "other");
    WriteFile(dir.file("other.pptx"), "different");
    WriteFile(dir.file("twin.pptx"), "same");
    PlannedNames planned{{dir.file("A (2).pptx"), dir.file("other.pptx")}};
    auto plan = PlanPlacement(dir.file("src.pptx"), dir.file("A.pptx"), planned);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.value().path, dir.file("A (3).pptx"));
    EXPECT_FALSE(plan.value().alreadyThere);
    WriteFile(dir.file("B.pptx"), "same");
    EXPECT_TRUE(PlanPlacement(dir.file("src.pptx"), dir.file("B.pptx"), {}).value().alreadyThere);
    // A twin planned earlier in the same dry run is already there, as its real copy would be.
    planned.emplace(dir.file("C.pptx"), dir.file("twin.pptx"));
    auto twin = PlanPlacement(dir.file("src.pptx"), dir.file("C.pptx"), planned);
    ASSERT_TRUE(twin.ok());
    EXPECT_EQ(twin.value().path, dir.file("C.pptx"));
    EXPECT_TRUE(twin.value().alreadyThere);
    EXPECT_EQ(ListFolder(dir.path()).size(), 5u);
}

TEST(PlacementMemo, ManyFilesOfOneNameAreReadOnceEachAndPlacedAsWithoutIt) {
    // Forty different files of one size and one name, then the same forty again into the same folder (as a
    // second run), then planned by a dry run: every file lands where it would without the memo, and the work
    // grows with the number of files, not with its square (780 comparisons without the memo).
    TempDir dir;
    const int n = 40;
    std::string out = dir.path() + "/out";
    ::mkdir(out.c_str(), 0755);
    std::vector<std::string> sources;
    for (int i = 0; i < n; ++i) {
        sources.push_back(dir.file("src" + std::to_string(i) + ".bin"));
        std::string bytes(5000, 'x');
        bytes.replace(0, std::to_string(i).size(), std::to_string(i));
        WriteFile(sources.back(), bytes);
    }
    // A twin of file 7 placed before the run: file 7 is already there, under the name the twin holds.
    WriteFile(out + "/Deck (3).pptx", ReadFile(sources[7]));
    auto expected = [&](int i) {
        int k = i < 2 ? i + 1 : i == 7 ? 3 : i < 7 ? i + 2 : i + 1;
        return out + (k == 1 ? "/Deck.pptx" : "/Deck (" + std::to_string(k) + ").pptx");
    };
    for (int pass = 0; pass < 2; ++pass) {
        PlacementMemo memo;
        for (int i = 0; i < n; ++i) {
            auto source = SourceFile::open(sources[i]);
            auto copy = WorkingCopy::create(out);
            ASSERT_TRUE(source && copy && copy.value()->fill(*source.value()));
            auto placed = PlaceWorkingCopy(*copy.value(), out + "/Deck.pptx", &memo);
            ASSERT_TRUE(placed) << placed.error();
            EXPECT_EQ(placed->path, expected(i)) << "pass " << pass << ", file " << i;
            EXPECT_EQ(placed->alreadyThere, pass == 1 || i == 7) << "pass " << pass << ", file " << i;
        }
        EXPECT_LE(memo.filesRead(), 3u * n) << "pass " << pass;
    }
    PlacementMemo memo;
    PlannedNames planned;
    for (int i = 0; i < n; ++i) {
        auto plan = PlanPlacement(sources[i], out + "/Deck.pptx", planned, &memo);
        ASSERT_TRUE(plan) << plan.error();
        EXPECT_EQ(plan->path, expected(i));
        EXPECT_TRUE(plan->alreadyThere);
        planned.emplace(plan->path, sources[i]);
    }
    EXPECT_LE(memo.filesRead(), 3u * n);
}

TEST(PlacementMemo, AWalkStartsWhereTheLastStoppedYetFindsEveryTwin) {
    // Three hundred different files of one name, most of one size, placed into a folder that already holds a
    // different file, a folder and a twin of a later file under candidate names; then a twin of an earlier
    // file of the run. With the memo every file lands where the walk without it puts it, a dry run gives the
    // same names, a second run finds every file already there, and each file looks at a bounded number of
    // candidates (without the walk's shortcut they grow with the files before it: 45,000 in all).
    TempDir dir;
    const int n = 300, twinOf = 120, foundBefore = 250;
    std::vector<std::string> sources;
    for (int i = 0; i < n; ++i) {
        std::string bytes(i % 4 == 3 ? 3000 + i : 2000, 'x');
        bytes.replace(0, std::to_string(i).size(), std::to_string(i));
        sources.push_back(dir.file("src" + std::to_string(i) + ".bin"));
        WriteFile(sources.back(), bytes);
    }
    sources.push_back(dir.file("twin.bin"));
    WriteFile(sources.back(), ReadFile(sources[twinOf]));
    auto folder = [&](const std::string& name) {
        std::string out = dir.file(name);
        EXPECT_EQ(::mkdir(out.c_str(), 0755), 0);
        WriteFile(out + "/Deck (5).pptx", std::string(2000, 'y'));
        EXPECT_EQ(::mkdir((out + "/Deck (12).pptx").c_str(), 0755), 0);
        WriteFile(out + "/Deck (9).pptx", ReadFile(sources[foundBefore]));
        return out;
    };
    // Each file's name in the folder and whether it was already there.
    using Names = std::vector<std::pair<std::string, bool>>;
    auto place = [&](const std::string& out, PlacementMemo* memo) {
        Names names;
        for (const std::string& source : sources) {
            auto opened = SourceFile::open(source);
            auto copy = WorkingCopy::create(out);
            EXPECT_TRUE(opened && copy && copy.value()->fill(*opened.value()));
            auto placed = PlaceWorkingCopy(*copy.value(), out + "/Deck.pptx", memo);
            EXPECT_TRUE(placed) << placed.error();
            names.emplace_back(placed->path.substr(out.size() + 1), placed->alreadyThere);
        }
        return names;
    };

    const Names reference = place(folder("reference"), nullptr);
    EXPECT_EQ(reference[foundBefore], std::make_pair(std::string("Deck (9).pptx"), true));
    EXPECT_EQ(reference[n], std::make_pair(reference[twinOf].first, true));
    EXPECT_EQ(reference[n - 1].first, "Deck (302).pptx") << "the three names taken beforehand, less the twin";

    const std::string out = folder("out");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first run" : "second run");
        PlacementMemo memo;
        Names names = place(out, &memo);
        for (int i = 0; i <= n; ++i) {
            EXPECT_EQ(names[i].first, reference[i].first) << "file " << i;
            EXPECT_EQ(names[i].second, reference[i].second || pass == 1) << "file " << i;
        }
        EXPECT_EQ(ListFolder(out).size(), n + 2u) << "the twin and the file found beforehand add nothing";
        EXPECT_LE(memo.candidatesTried(), 3u * (n + 1));
        EXPECT_LE(memo.filesRead(), 3u * (n + 1));
    }

    const std::string plannedOut = folder("planned");
    PlacementMemo memo;
    PlannedNames planned;
    for (int i = 0; i <= n; ++i) {
        auto plan = PlanPlacement(sources[i], plannedOut + "/Deck.pptx", planned, &memo);
        ASSERT_TRUE(plan) << plan.error();
        EXPECT_EQ(plan->path, plannedOut + "/" + reference[i].first) << "file " << i;
        EXPECT_EQ(plan->alreadyThere, reference[i].second) << "file " << i;
        planned.emplace(plan->path, sources[i]);
    }
    EXPECT_EQ(ListFolder(plannedOut).size(), 3u) << "a dry run writes nothing";
    EXPECT_LE(memo.candidatesTried(), 3u * (n + 1));
}

TEST(WorkingCopy, CleanupRemovesOnlyTheProgramsOwnCopiesNobodyHolds) {
    TempDir dir;
    // A copy a killed run left: made by the program itself, its lock gone with the process.
    std::string killed = InChild([&] {
        auto copy = WorkingCopy::create(dir.path());
        return copy ? copy.value().release()->path().substr(dir.path().size() + 1) : copy.error();
    });
    auto live = WorkingCopy::create(dir.path()); // holds its lock, as a running run's copy does
    ASSERT_TRUE(live);
    std::string liveName = live.value()->path().substr(dir.path().size() + 1);
    WriteFile(dir.file("victim.pptx"), "someone else's file");
    ::symlink(dir.file("victim.pptx").c_str(), dir.file(".deckwright-l1nk00.part").c_str());

    struct Row {
        std::string name;
        bool swept;
    };
    const Row rows[] = {
        {killed, true},
        {".deckwright-k1ll3d.part", true},
        {".deckwright-notes.part", false},
        {".deckwright-.part", false},
        {".deckwright-abcdefg.part", false},
        {".deckwright-abc-de.part", false},
        {".deckwright-abc.de.part", false},
        {".deckwright-ABCDEF.part.pptx", false},
        {".deckwright-notes.txt", false},
    };
    ASSERT_EQ(ListFolder(dir.path()).size(), 4u) << killed;
    for (const Row& row : rows)
        if (row.name != killed)
            WriteFile(dir.file(row.name), "the bytes of " + row.name);

    std::vector<std::string> left{liveName, ".deckwright-l1nk00.part", "victim.pptx"};
    for (const Row& row : rows)
        if (!row.swept)
            left.push_back(row.name);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(RemoveStaleWorkingCopies(dir.path()), 2);
    EXPECT_EQ(ListFolder(dir.path()), left);
    for (const Row& row : rows)
        if (!row.swept) {
            EXPECT_EQ(ReadFile(dir.file(row.name)), "the bytes of " + row.name);
        }
    EXPECT_EQ(ReadFile(dir.file("victim.pptx")), "someone else's file");
}

TEST(PlaceWorkingCopy, ANameTheFileSystemRefusesIsReportedAsSuch) {
    // FAT refuses "?" with EINVAL and exFAT with ENOENT, which means a refused name only while the folder and
    // the working copy are both there.
    struct Row {
        const char* what;
        int answer;
        std::string name;
        bool removeFolder;
        bool refused;
    };
    const std::string tooLong = "x." + std::string(300, 'e'); // an extension past any name: our own doing
    const Row rows[] = {
        {"FAT", EINVAL, "Q3?.pptx", false, true},
        {"bad encoding", EILSEQ, "Q3?.pptx", false, true},
        {"exFAT", ENOENT, "Q3?.pptx", false, true},
        {"FAT through FUSE", EPERM, "Q3?.pptx", false, true},
        {"forbidden, the folder gone", EPERM, "Q3?.pptx", true, false},
        {"a shorter limit than ours", ENAMETOOLONG, "Q3?.pptx", false, true},
        {"the folder gone", ENOENT, "Q3?.pptx", true, false},
        {"longer than any name", ENAMETOOLONG, tooLong, false, false},
        {"the disk failing", EIO, "Q3?.pptx", false, false},
    };
    TempDir dir;
    WriteFile(dir.file("src.pptx"), "the bytes");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string out = dir.file("out");
        ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
        FileSystemCalls fs;
        fs.renameNoReplace = [&](const std::string&, const std::string&) { return row.answer; };
        auto copy = WorkingCopy::create(out, 0600, fs);
        ASSERT_TRUE(copy && copy.value()->fill(dir.file("src.pptx")));
        if (row.removeFolder)
            std::filesystem::remove_all(out);
        auto placed = PlaceWorkingCopy(*copy.value(), out + "/" + row.name);
        ASSERT_FALSE(placed);
        if (row.refused) {
            EXPECT_EQ(placed.kind(), FailureKind::NameRefused);
            EXPECT_EQ(placed.error(), "The output folder's file system does not accept the name \"" + row.name + "\"");
        } else {
            EXPECT_EQ(placed.kind(), FailureKind::Io);
            EXPECT_EQ(placed.error(), "Cannot write " + out + "/" + row.name + ": " + std::strerror(row.answer));
        }
        EXPECT_EQ(placed.failure().systemError, row.answer);
        copy.value().reset();
        if (!row.removeFolder) {
            EXPECT_TRUE(ListFolder(out).empty()) << "nothing placed, no working copy left";
        }
        std::filesystem::remove_all(out);
    }
}

TEST(PlaceWorkingCopy, CouldNotCompareIsAFailureNotADifference) {
    TempDir dir;
    WriteFile(dir.file("src.pptx"), "same bytes");
    WriteFile(dir.file("Deck.pptx"), "same bytes"); // the twin an earlier run placed
    std::string tooMany = std::strerror(EMFILE);
    std::string said = InChild([&] {
        auto copy = WorkingCopy::create(dir.path());
        if (!copy || !copy.value()->fill(dir.file("src.pptx")) || !UseUpDescriptors())
            return std::string("cannot arrange");
        auto placed = PlaceWorkingCopy(*copy.value(), dir.file("Deck.pptx"));
        auto same = SameBytes(dir.file("src.pptx"), dir.file("Deck.pptx"));
        copy.value().reset();
        return (placed ? "placed at " + placed.value().path : placed.error()) + "\n" +
               (same ? "compared" : same.error());
    });
    auto lines = said.find('\n');
    ASSERT_NE(lines, std::string::npos) << said;
    EXPECT_EQ(said.rfind("Cannot compare " + dir.file("Deck.pptx") + " with ", 0), 0u) << said;
    EXPECT_EQ(said.substr(lines - tooMany.size(), tooMany.size()), tooMany) << said;
    EXPECT_EQ(said.substr(lines + 1),
              "Cannot compare " + dir.file("Deck.pptx") + " with " + dir.file("src.pptx") + ": " + tooMany);
    EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"Deck.pptx", "src.pptx"})) << "nothing placed twice";
}

namespace {

// The calls of a file system with neither a rename that never replaces nor hard links (exFAT, FAT through FUSE),
// which places by reserving names. As there, the kernel says EEXIST to both calls where the name is taken.
FileSystemCalls ReservingFileSystem() {
    auto refuse = [](int err) {
        return [err](const std::string&, const std::string& to) {
            struct stat st {};
            return ::lstat(to.c_str(), &st) == 0 ? EEXIST : err;
        };
    };
    FileSystemCalls fs;
    fs.renameExclusive = refuse(EINVAL);
    fs.link = refuse(EPERM);
    return fs;
}

const char* StepName(PlacingStep step) {
    switch (step) {
    case PlacingStep::Waiting:
        return "waiting";
    case PlacingStep::Locked:
        return "locked";
    case PlacingStep::Journaled:
        return "journaled";
    case PlacingStep::Reserved:
        return "reserved";
    case PlacingStep::Renamed:
        return "renamed";
    case PlacingStep::Cleared:
        return "cleared";
    }
    return "?";
}

constexpr PlacingStep kReservingSteps[] = {PlacingStep::Locked, PlacingStep::Journaled, PlacingStep::Reserved,
                                           PlacingStep::Renamed, PlacingStep::Cleared};

} // namespace

TEST(PlaceByReserving, ARunKilledAtAnyStepLeavesNothingTheNextRunDoesNotFinishOrRemove) {
    // A run killed at each step of placing by reservation, then the same bytes placed again (as by a rerun of
    // the batch), with the clean-up first as a run does, or without it as a run that was already going when the
    // other was killed: the bytes end under one name, the one an uninterrupted run gives, and neither an empty
    // reservation, the lock file nor a working copy stays. A user's empty file under the first name is never
    // taken for a reservation.
    struct Row {
        std::optional<PlacingStep> killedAt; // nullopt: the first run completes
        bool cleanUpFirst;
        bool userEmptyFile;
    };
    std::vector<Row> rows;
    for (bool user : {false, true})
        for (bool cleanUp : {true, false}) {
            rows.push_back({std::nullopt, cleanUp, user});
            for (PlacingStep step : kReservingSteps)
                rows.push_back({step, cleanUp, user});
        }
    TempDir dir;
    const std::string bytes(70000, 'd');
    WriteFile(dir.file("src.pptx"), bytes);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.killedAt ? StepName(*row.killedAt) : "not killed") +
                     (row.cleanUpFirst ? ", cleaned up" : ", not cleaned up") +
                     (row.userEmptyFile ? ", a user's empty file" : ""));
        const std::string out = dir.file("out");
        ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
        if (row.userEmptyFile)
            WriteFile(out + "/Deck.pptx", "");
        const std::string name = row.userEmptyFile ? "Deck (2).pptx" : "Deck.pptx";
        int status = -1;
        std::string said = InChild(
            [&] {
                FileSystemCalls fs = ReservingFileSystem();
                fs.reached = [&](PlacingStep step) {
                    if (row.killedAt == step)
                        ::_exit(3);
                };
                auto copy = WorkingCopy::create(out, 0600, fs);
                if (!copy || !copy.value()->fill(dir.file("src.pptx")))
                    return std::string("cannot arrange");
                auto placed = PlaceWorkingCopy(*copy.value(), out + "/Deck.pptx");
                return placed ? placed->path : placed.error();
            },
            &status);
        ASSERT_EQ(status, row.killedAt ? 3 : 0) << said;
        if (!row.killedAt) {
            EXPECT_EQ(said, out + "/" + name);
        }

        const bool placedBefore = !row.killedAt || *row.killedAt >= PlacingStep::Renamed;
        if (row.cleanUpFirst) {
            // The killed run's working copy while it had one, and its reservation while it was empty.
            int stale = !placedBefore ? 1 + (*row.killedAt == PlacingStep::Reserved) : 0;
            EXPECT_EQ(RemoveStaleWorkingCopies(out), stale);
        }
        auto copy = WorkingCopy::create(out, 0600, ReservingFileSystem());
        ASSERT_TRUE(copy && copy.value()->fill(dir.file("src.pptx")));
        auto placed = PlaceWorkingCopy(*copy.value(), out + "/Deck.pptx");
        ASSERT_TRUE(placed) << placed.error();
        EXPECT_EQ(placed->path, out + "/" + name);
        EXPECT_EQ(placed->alreadyThere, placedBefore);
        copy.value().reset();
        if (!row.cleanUpFirst)
            RemoveStaleWorkingCopies(out); // the working copy only the clean-up removes

        std::vector<std::string> expected{name};
        if (row.userEmptyFile)
            expected.push_back("Deck.pptx");
        EXPECT_EQ(ListFolder(out), expected);
        EXPECT_EQ(ReadFile(out + "/" + name), bytes);
        if (row.userEmptyFile) {
            EXPECT_EQ(ReadFile(out + "/Deck.pptx"), "");
        }
        std::filesystem::remove_all(out);
    }
}

TEST(PlaceByReserving, TwoRunsAtOncePlaceTheSameBytesOnce) {
    // One run is held at each step of placing by reservation while a second places the same bytes under the
    // same name: the second waits for the first instead of taking its empty reservation for other bytes, then
    // finds them already there.
    TempDir dir;
    const std::string bytes(50000, 't');
    WriteFile(dir.file("src.pptx"), bytes);
    for (PlacingStep held : kReservingSteps) {
        SCOPED_TRACE(StepName(held));
        const std::string out = dir.file("out");
        ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
        std::mutex mutex;
        std::condition_variable changed;
        bool firstHeld = false, firstDone = false, release = false, secondWaited = false;
        FileSystemCalls firstCalls = ReservingFileSystem();
        firstCalls.reached = [&](PlacingStep step) {
            if (step != held)
                return;
            std::unique_lock lock(mutex);
            firstHeld = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        };
        FileSystemCalls secondCalls = ReservingFileSystem();
        secondCalls.reached = [&](PlacingStep step) {
            if (step != PlacingStep::Waiting)
                return;
            std::lock_guard lock(mutex);
            secondWaited = release = true;
            changed.notify_all();
        };
        auto first = WorkingCopy::create(out, 0600, firstCalls);
        auto second = WorkingCopy::create(out, 0600, secondCalls);
        ASSERT_TRUE(first && first.value()->fill(dir.file("src.pptx")));
        ASSERT_TRUE(second && second.value()->fill(dir.file("src.pptx")));

        std::optional<Result<Placement>> firstPlaced;
        std::thread firstRun([&] {
            auto placed = PlaceWorkingCopy(*first.value(), out + "/Deck.pptx");
            std::lock_guard lock(mutex);
            firstPlaced = std::move(placed);
            firstDone = true;
            changed.notify_all();
        });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return firstHeld || firstDone; });
        }
        auto secondPlaced = PlaceWorkingCopy(*second.value(), out + "/Deck.pptx");
        {
            // Should the second not have waited, the first goes on now all the same.
            std::lock_guard lock(mutex);
            release = true;
            changed.notify_all();
        }
        firstRun.join();

        EXPECT_TRUE(secondWaited);
        ASSERT_TRUE(*firstPlaced) << firstPlaced->error();
        ASSERT_TRUE(secondPlaced) << secondPlaced.error();
        EXPECT_EQ((*firstPlaced)->path, out + "/Deck.pptx");
        EXPECT_FALSE((*firstPlaced)->alreadyThere);
        EXPECT_EQ(secondPlaced->path, out + "/Deck.pptx");
        EXPECT_TRUE(secondPlaced->alreadyThere);
        first.value().reset();
        second.value().reset();
        EXPECT_EQ(ListFolder(out), std::vector<std::string>{"Deck.pptx"});
        EXPECT_EQ(ReadFile(out + "/Deck.pptx"), bytes);
        std::filesystem::remove_all(out);
    }
}

TEST(PlaceByReserving, SomeoneElsesFileUnderTheLocksNameIsNeitherWrittenNorRemoved) {
    TempDir dir;
    WriteFile(dir.file("src.pptx"), "the bytes");
    const std::string out = dir.file("out");
    ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
    const std::string theirs = out + "/.deckwright-placing.lock";
    WriteFile(theirs, "notes");
    auto copy = WorkingCopy::create(out, 0600, ReservingFileSystem());
    ASSERT_TRUE(copy && copy.value()->fill(dir.file("src.pptx")));
    auto placed = PlaceWorkingCopy(*copy.value(), out + "/Deck.pptx");
    ASSERT_FALSE(placed);
    EXPECT_EQ(placed.error(), "Cannot write " + out + "/Deck.pptx: " + std::strerror(EBUSY));
    copy.value().reset();
    EXPECT_EQ(RemoveStaleWorkingCopies(out), 0);
    EXPECT_EQ(ListFolder(out), std::vector<std::string>{".deckwright-placing.lock"});
    EXPECT_EQ(ReadFile(theirs), "notes");
}
