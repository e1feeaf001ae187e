// Run journals: fingerprints, what undo removes and keeps, damaged journals refused, how many are kept, where.
#include "base/unique_fd.h"
#include "engine/run_journal.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;
using std::chrono::seconds;

namespace {

const auto kStart = std::chrono::system_clock::time_point(seconds(1714566645)); // 2024-05-01 12:30:45 UTC

// Opens the copy read-only and fingerprints it. If that fails, the EXPECT reports the path and an
// empty CopyFingerprint comes back, so the caller's setup still finishes.
CopyFingerprint FingerprintOfFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    auto print = FingerprintOf(fd.get());
    EXPECT_TRUE(print.ok()) << path;
    return print.ok() ? print.value() : CopyFingerprint{};
}

// Uses lstat rather than stat, so a symbolic link counts as present even when its target is gone.
// The undo cases rely on this to see a link left where a copy was.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Splits on '\n' with getline. A trailing newline adds no empty line, and a last line without one
// still comes back, so a cut-short journal keeps its partial last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Ends every line with "\n", the last included, so Joined(Lines(t)) gives back t when t ended with
// a line end. Cases that want no final line end append text after Joined.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

// Gives each line the chain hash it would have had, as a forger would: what the checks past the chain must catch.
std::vector<std::string> Rechained(std::vector<std::string> lines) {
    std::string chain;
    for (auto& line : lines) {
        // Cuts from the last ,"chain":" to the end and closes the object again. This assumes the
        // chain is the line's final field.
        std::string body = line.substr(0, line.rfind(",\"chain\":\"")) + "}";
        chain = Sha256Hex(chain + "\n" + body).value();
        // Puts the freshly computed hash back as the final field. The next line's hash then
        // follows from it, and the whole file passes the chain check.
        line = body.substr(0, body.size() - 1) + ",\"chain\":\"" + chain + "\"}";
    }
    return lines;
}

// Only the first occurrence is replaced. A missing `from` fails the test, and the ASSERT returns
// from this helper only.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Sets an environment variable for a test's time; unset when value is null.
class ScopedEnv {
public:
    // The old value is saved only when the variable was set, so the destructor can tell "restore"
    // from "unset again". `name` is kept as a pointer and must outlive the object.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    // Empty when the variable was unset at construction. The destructor then unsets it rather than
    // setting an empty value.
    std::optional<std::string> m_old;
};

class RunJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = dir.path() + "/out";
        // The runs folder is not made here. RunJournal::start is left to create it, as the
        // state-home test shows it does.
        runs = dir.path() + "/state/deckwright/runs";
        ::mkdir(out.c_str(), 0755);
    }

    // A copy the run made: its bytes at out/name, and the outcome that says so.
    FileOutcome copied(const std::string& name, const std::string& bytes) {
        FileOutcome o;
        // The source path is only recorded; nothing is written under in/.
        o.source = dir.path() + "/in/" + name;
        o.kind = OutcomeKind::Renamed;
        o.destination = out + "/" + name;
        o.text = "words";
        // The copy's parent folders must already exist; the kept-tree test makes them first.
        WriteFile(o.destination, bytes);
        // The fingerprint is taken from the bytes as written. Undo later compares the file as it
        // then stands against this.
        o.copy = FingerprintOfFile(o.destination);
        return o;
    }

    // The journal of a run over these outcomes; finished unless told otherwise.
    std::string journal(const std::vector<FileOutcome>& files, bool finished = true) {
        RunJournal j;
        // Every journal here has the heading {out, "first"} and starts at kStart.
        EXPECT_TRUE(j.start(runs, kStart, {out, "first"}).ok());
        for (const auto& f : files)
            EXPECT_TRUE(j.record(f).ok());
        // Without finish the journal has no end line. The kill test relies on this to get four
        // lines instead of five.
        if (finished) {
            EXPECT_TRUE(j.finish(kStart + seconds(5)).ok());
        }
        return j.path();
    }

    TempDir dir;
    std::string out, runs;
};

} // namespace

TEST(CopyFingerprint, IsTheSha256OfEveryByteWhateverTheOffset) {
    TempDir dir;
    struct Case {
        std::string bytes;
        const char* sha256;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Longer than one read: the chunks are joined in order.
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        std::string path = dir.file("bytes");
        WriteFile(path, c.bytes);
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ::lseek(fd.get(), static_cast<off_t>(c.bytes.size() / 2), SEEK_SET);
        auto print = FingerprintOf(fd.get());
        ASSERT_TRUE(print.ok()) << print.error();
        EXPECT_EQ(print.value(), (CopyFingerprint{c.bytes.size(), c.sha256}));
        EXPECT_EQ(::lseek(fd.get(), 0, SEEK_CUR), static_cast<off_t>(c.bytes.size() / 2)) << "offset moved";
        EXPECT_EQ(Sha256Hex(c.bytes).value(), c.sha256);
    }
    // A descriptor that is not open gives an Io failure, not an empty fingerprint.
    auto closed = FingerprintOf(-1);
    ASSERT_FALSE(closed.ok());
    EXPECT_EQ(closed.kind(), FailureKind::Io);
}

TEST_F(RunJournalTest, UndoRemovesOnlyUnchangedCopiesAndNeverFollowsWhatTookTheirPlace) {
    // Lies outside the output folder. The symbolic-link case points a copy's path at it, and undo
    // must leave it alone.
    const std::string twin = dir.file("twin.pptx");
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& copy, const std::string& bytes)> afterRun;
        UndoAction want;
    } cases[] = {
        {"unchanged", "a.pptx", nullptr, UndoAction::Removed},
        {"a name that is not UTF-8", "caf\xe9.pptx", nullptr, UndoAction::Removed},
        {"same size, other bytes", "b.pptx",
         [](const std::string& copy, const std::string& bytes) { WriteFile(copy, std::string(bytes.size(), 'x')); },
         UndoAction::ChangedKept},
        {"grown", "c.pptx", [](const std::string& copy, const std::string& bytes) { WriteFile(copy, bytes + "!"); },
         UndoAction::ChangedKept},
        {"removed", "d.pptx", [](const std::string& copy, const std::string&) { ::unlink(copy.c_str()); },
         UndoAction::Missing},
        {"a symbolic link to the same bytes", "e.pptx",
         [&](const std::string& copy, const std::string& bytes) {
             // Same bytes as the copy had, so a check by content alone would pass. Undo must
             // notice that the path is now a link and keep it.
             WriteFile(twin, bytes);
             ::unlink(copy.c_str());
             ASSERT_EQ(::symlink(twin.c_str(), copy.c_str()), 0);
         },
         UndoAction::ChangedKept},
        {"a folder", "f.pptx",
         [](const std::string& copy, const std::string&) {
             ::unlink(copy.c_str());
             ::mkdir(copy.c_str(), 0755);
         },
         UndoAction::ChangedKept},
    };
    std::vector<FileOutcome> files;
    for (const auto& c : cases)
        files.push_back(copied(c.name, "bytes of " + c.name));
    // Found already there, or without a copy: never touched, even with the very bytes a copy had.
    FileOutcome there = files.front();
    there.kind = OutcomeKind::AlreadyThere;
    there.destination = out + "/there.pptx";
    there.copy.reset();
    WriteFile(there.destination, "bytes of a.pptx");
    // Only the source is set. Its kind is left as constructed and reads back as NoText, as checked
    // below.
    FileOutcome noText;
    noText.source = dir.path() + "/in/blank.pptx";
    files.push_back(there);
    files.push_back(noText);
    const std::string path = journal(files);
    // Changes happen after the journal is written, so the journal holds the fingerprints of the
    // original bytes. files[i] matches cases[i] because the cases were pushed first.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].afterRun)
            cases[i].afterRun(files[i].destination, "bytes of " + cases[i].name);

    auto run = ReadRunJournal(path);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(run->finished);
    EXPECT_EQ(run->heading.outputFolder, out);
    ASSERT_EQ(run->files.size(), files.size());
    EXPECT_EQ(run->files.back().kind, OutcomeKind::NoText);

    // Fields read dry-run flag, removed, changed and kept, missing, failed. Removed: a and the
    // non-UTF-8 name. Kept: b, c, the link and the folder. Missing: d.
    const UndoTally want{false, 2, 4, 1, 0};
    // The dry run goes first so the real undo still finds the two copies. In the other order, the
    // dry run would count them as missing.
    for (bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "dry run" : "undo");
        UndoReport report = UndoRun(run.value(), dryRun);
        // Only the cases get items. The already-there file and the one without text are not
        // reported.
        ASSERT_EQ(report.items.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            EXPECT_EQ(report.items[i].path, out + "/" + c.name) << c.what;
            EXPECT_EQ(report.items[i].action, c.want) << c.what << ": " << report.items[i].cause;
            const bool gone = !dryRun && c.want == UndoAction::Removed;
            // A path should still exist unless it was really removed or was already missing.
            EXPECT_EQ(Exists(report.items[i].path), !gone && c.want != UndoAction::Missing) << c.what;
        }
        UndoTally tally = want;
        tally.dryRun = dryRun;
        EXPECT_EQ(report.tally, tally);
    }
    EXPECT_EQ(ReadFile(there.destination), "bytes of a.pptx");
    EXPECT_EQ(ReadFile(twin), "bytes of e.pptx");
    // After the real undo the two removed copies are gone, so a third undo counts 1 + 2 = 3
    // missing and removes none.
    EXPECT_EQ(UndoRun(run.value(), false).tally.summary(), "0 removed, 4 changed since and kept, 3 missing, 0 failed");
    EXPECT_EQ(UndoRun(run.value(), true).tally.summary(),
              "0 would be removed, 4 changed since and kept, 3 missing, 0 failed");
}

TEST_F(RunJournalTest, DamagedJournalsAreRefusedNamingTheJournalAndTheLine) {
    const std::vector<FileOutcome> files = {copied("a.pptx", "A"), copied("b.pptx", "B"), copied("c.pptx", "C")};
    const std::string path = journal(files);
    // Heading, three file lines and the end line. Each case damages its own copy of these, since
    // damage takes the vector by value.
    const std::vector<std::string> good = Lines(ReadFile(path));
    ASSERT_EQ(good.size(), 5u); // heading, three files, end
    struct Case {
        const char* what;
        std::function<std::string(std::vector<std::string>)> damage;
        const char* says;
    } cases[] = {
        {"empty", [](auto) { return std::string(); }, "it is empty"},
        {"an edited line",
         [&](auto lines) {
             Replace(lines[1], "a.pptx", "z.pptx");
             return Joined(lines);
         },
         "line 2 does not follow from the line before it"},
        {"a removed line",
         [](auto lines) {
             lines.erase(lines.begin() + 2);
             return Joined(lines);
         },
         "line 3 does not follow from the line before it"},
        {"two lines swapped",
         [](auto lines) {
             std::swap(lines[1], lines[2]);
             return Joined(lines);
         },
         "line 2 does not follow from the line before it"},
        {"the heading removed",
         [](auto lines) {
             lines.erase(lines.begin());
             return Joined(lines);
         },
         "line 1 does not follow from the line before it"},
        {"a line of garbage", [](auto lines) { return Joined(lines) + "rm -rf ~\n"; }, "line 6 is not a journal line"},
        {"garbage without a line end", [](auto lines) { return Joined(lines) + "rm -rf ~"; },
         "line 6 is cut short and is not the start of a journal line"},
        {"a copy moved out of the output folder, chain remade",
         [&](auto lines) {
             Replace(lines[1], out + "/a.pptx", out + "/../a.pptx");
             // The copy's path appears twice in this line. Each Replace changes the first
             // remaining occurrence, so both are moved out.
             Replace(lines[1], out + "/a.pptx", out + "/../a.pptx");
             return Joined(Rechained(lines));
         },
         "line 2 records a copy outside the run's output folder"},
        {"a copy given to a file found already there, chain remade",
         [](auto lines) {
             // After rechaining, the hashes are all valid. Only the check that copies belong to
             // renamed files can refuse this line.
             Replace(lines[3], "\"renamed\"", "\"already-there\"");
             return Joined(Rechained(lines));
         },
         "line 4 records a copy of a file that was not renamed"},
        {"a file after the end, chain remade",
         [](auto lines) {
             std::swap(lines[3], lines[4]);
             return Joined(Rechained(lines));
         },
         "line 5 comes after the end of the run"},
    };
    for (const auto& c : cases) {
        // Each case rewrites the same journal from the good lines, so one case's damage never
        // carries into the next.
        WriteFile(path, c.damage(good));
        auto read = ReadRunJournal(path);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.kind(), FailureKind::Damaged) << c.what;
        // The message must start by naming this journal's path, not merely mention it.
        EXPECT_EQ(read.error().find("The run journal " + path + " is damaged: "), 0u) << c.what << ": " << read.error();
        EXPECT_NE(read.error().find(c.says), std::string::npos) << c.what << ": " << read.error();
    }
    // Refusing a journal must leave every copy in place.
    for (const auto& f : files)
        EXPECT_TRUE(Exists(f.destination));
}

TEST_F(RunJournalTest, AJournalCutShortByAKillIsUndoneUpToItsLastWholeLine) {
    const std::vector<FileOutcome> files = {copied("a.pptx", "A"), copied("b.pptx", "B"), copied("c.pptx", "C")};
    // Unfinished: heading and three files, with no end line.
    const std::vector<std::string> lines = Lines(ReadFile(journal(files, false)));
    ASSERT_EQ(lines.size(), 4u); // no end line
    struct Case {
        const char* what;
        std::string text;
        bool cutShort;
        std::size_t files;
    } cases[] = {
        {"killed between two files", Joined(lines), false, 3},
        {"killed while writing a line", Joined({lines[0], lines[1], lines[2]}) + lines[3].substr(0, 40), true, 2},
        {"only the line end missing", Joined({lines[0], lines[1], lines[2]}) + lines[3], false, 3},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("killed.jsonl");
        WriteFile(path, c.text);
        auto run = ReadRunJournal(path);
        ASSERT_TRUE(run.ok()) << c.what << ": " << run.error();
        EXPECT_FALSE(run->finished) << c.what;
        EXPECT_EQ(run->cutShort, c.cutShort) << c.what;
        EXPECT_EQ(run->files.size(), c.files) << c.what;
    }
    // Undo of the cut-short case removes a and b, the two files with whole lines. c's line was
    // cut, so its copy stays.
    WriteFile(dir.file("killed.jsonl"), cases[1].text);
    auto run = ReadRunJournal(dir.file("killed.jsonl"));
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(UndoRun(run.value(), false).tally, (UndoTally{false, 2, 0, 0, 0}));
    EXPECT_EQ(ListFolder(out), std::vector<std::string>{"c.pptx"});
}

TEST_F(RunJournalTest, RelativeOutputFoldersAreWrittenDown) {
    const std::string before = std::filesystem::current_path();
    // From inside dir, "out/" names dir/out. The heading records it relative, with a trailing
    // slash.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    FileOutcome o = copied("a.pptx", "A");
    // A doubled separator in a relative destination must still count as inside "out/".
    o.destination = "out//a.pptx";
    RunJournal j;
    EXPECT_TRUE(j.start(runs, kStart, {"out/", "first"}).ok());
    EXPECT_TRUE(j.record(o).ok());
    // Reading from / makes a relative folder resolve elsewhere, so the check below passes only if
    // start wrote the folder down absolute.
    ASSERT_EQ(::chdir("/"), 0);
    auto run = ReadRunJournal(j.path());
    // The working folder is restored before any ASSERT can return early and leave it changed.
    ASSERT_EQ(::chdir(before.c_str()), 0);
    ASSERT_TRUE(run.ok()) << run.error();
    // canonical resolves any symbolic links in the temporary folder's path. The trailing slash
    // from "out/" is kept.
    EXPECT_EQ(run->heading.outputFolder, std::filesystem::canonical(dir.path()).string() + "/out/");
    EXPECT_EQ(UndoRun(run.value(), false).tally.removed, 1);
    EXPECT_TRUE(ListFolder(out).empty());
}

TEST_F(RunJournalTest, CopiesInSubFoldersOfAKeptTreeAreUndoneToo) {
    ::mkdir((out + "/Courses").c_str(), 0755);
    ::mkdir((out + "/Courses/2023").c_str(), 0755);
    // The subfolders were made above because copied writes into them.
    const std::vector<FileOutcome> files = {copied("Courses/2023/a.pptx", "A"), copied("b.pptx", "B")};
    auto run = ReadRunJournal(journal(files));
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(UndoRun(run.value(), false).tally, (UndoTally{false, 2, 0, 0, 0}));
    // The copy is removed, but its now-empty folder stays.
    EXPECT_EQ(ListFolder(out + "/Courses/2023"), std::vector<std::string>{});
}

TEST_F(RunJournalTest, TheLastFiftyRunsAreKeptInTheOrderTheyStarted) {
    // Two runs in one microsecond still get a journal each, the later after the earlier.
    for (int i = 0; i < kKeptRuns + 5; ++i) {
        RunJournal j;
        // i / 2 gives two runs the same start time. Each still needs a journal of its own, ordered
        // after the one before.
        ASSERT_TRUE(j.start(runs, kStart + seconds(i / 2), {out, "run " + std::to_string(i)}).ok());
        ASSERT_TRUE(j.finish(kStart + seconds(i / 2)).ok());
    }
    // These files share the runs folder, one with a journal-like name. Both must come through
    // unchanged.
    WriteFile(runs + "/notes.txt", "mine");
    WriteFile(runs + "/run-mine.jsonl", "mine too");
    RunJournal last;
    // Started last, yet with a time an hour before all the others.
    ASSERT_TRUE(last.start(runs, kStart - seconds(3600), {out, "the clock went back"}).ok());

    auto listed = ListRuns(runs);
    ASSERT_TRUE(listed.ok()) << listed.error();
    // kKeptRuns + 6 journals were started, and exactly kKeptRuns are listed.
    ASSERT_EQ(listed->size(), static_cast<std::size_t>(kKeptRuns));
    // The journal started last is listed first even though its time is the earliest.
    EXPECT_EQ(listed->front().path, last.path());
    std::vector<std::string> modes;
    for (const auto& r : listed.value()) {
        ASSERT_TRUE(r.run.ok()) << r.run.error();
        modes.push_back(r.run->heading.mode);
    }
    for (int k = 1; k < kKeptRuns; ++k)
        EXPECT_EQ(modes[k], "run " + std::to_string(k + 5)) << k;
    EXPECT_EQ(ReadFile(runs + "/notes.txt"), "mine");
    EXPECT_EQ(ReadFile(runs + "/run-mine.jsonl"), "mine too");
    // A runs folder that does not exist lists as empty, not as an error.
    EXPECT_TRUE(ListRuns(dir.file("no such folder")).value().empty());
}

TEST_F(RunJournalTest, JournalsLiveUnderTheStateHome) {
    const std::string home = dir.path() + "/home";
    // HOME points into the temporary folder, so the fallback is predictable.
    ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* state; // XDG_STATE_HOME, unset when null
        std::string want;
    } cases[] = {
        {"/var/state", "/var/state/deckwright/runs"},      {"/var/state/", "/var/state/deckwright/runs"},
        {nullptr, home + "/.local/state/deckwright/runs"}, {"", home + "/.local/state/deckwright/runs"},
        {"state", home + "/.local/state/deckwright/runs"}, // not absolute: ignored
    };
    for (const auto& c : cases) {
        // Set inside the loop, so each case's value is undone before the next.
        ScopedEnv state("XDG_STATE_HOME", c.state);
        EXPECT_EQ(DefaultRunsFolder(), c.want) << (c.state ? c.state : "unset");
    }

    const std::string state = dir.path() + "/xdg";
    ScopedEnv stateEnv("XDG_STATE_HOME", state.c_str());
    RunJournal j;
    ASSERT_TRUE(j.start(DefaultRunsFolder(), kStart, {out, "first"}).ok());
    // The file name comes from the start time in UTC, with six fractional digits.
    EXPECT_EQ(j.path(), state + "/deckwright/runs/run-20240501T123045.000000Z.jsonl");
    struct stat st {};
    ASSERT_EQ(::stat((state + "/deckwright").c_str(), &st), 0);
    // The folder start makes under the state home is private to the user.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    auto listed = ListRuns(DefaultRunsFolder());
    ASSERT_TRUE(listed.ok() && listed->size() == 1u);
    EXPECT_EQ(listed->front().run->started, "2024-05-01T12:30:45.000000Z");
}

TEST_F(RunJournalTest, AJournalThatCannotBeWrittenFailsOnceAndThenStaysOutOfTheWay) {
    // A plain file sits where the state folder must be made, so start cannot create the runs
    // folder.
    WriteFile(dir.file("state"), "a file where the state folder should be");
    RunJournal j;
    Status started = j.start(dir.file("state") + "/deckwright/runs", kStart, {out, "first"});
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.kind(), FailureKind::Io);
    // The error names the folder that could not be made.
    EXPECT_NE(started.error().find(dir.file("state") + "/deckwright"), std::string::npos) << started.error();
    EXPECT_FALSE(j.active());
    // After a failed start, record and finish do nothing and report success, so a run goes on
    // without a journal.
    EXPECT_TRUE(j.record(copied("a.pptx", "A")).ok());
    EXPECT_TRUE(j.finish(kStart).ok());
    ASSERT_TRUE(j.failure().has_value());
    // failure() keeps the start's failure for the caller to report once.
    EXPECT_EQ(*j.failure(), started.failure());
}
