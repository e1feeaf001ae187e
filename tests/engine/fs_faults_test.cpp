// File-system faults around the copy and the walk, made with real kernel conditions, and what each must leave.
#include "engine/file_copy.h"
#include "engine/rename_session.h"
#include "engine/text_rules.h"
#include "queue/folder_walk.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

using Kind = OutcomeKind;
using Reports = std::vector<std::pair<int, std::string>>;

const std::string kNoCopy = "There is no complete copy to place (the copy of the file failed)";
const std::string kNotOpen = "The presentation is not open";

std::string Deck(const std::string& title, std::size_t noiseBytes = 0) {
    PptxSpec spec;
    spec.slides = {TextShape({title})};
    auto entries = PptxEntries(spec);
    if (noiseBytes) {
        std::string noise(noiseBytes, '\0');
        std::uint32_t x = 7;
        for (char& c : noise) {
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24);
        }
        entries.push_back({"ppt/media/noise.bin", noise, true});
    }
    TempDir scratch;
    WriteZip(scratch.file("d.pptx"), entries);
    return ReadFile(scratch.file("d.pptx"));
}

// What a tree holds, links and FIFOs included, without following links.
struct Node {
    char kind;           // 'f' file, 'd' folder, 'l' link, 'p' FIFO, '?' other
    std::string content; // a file's bytes, a link's target
    bool operator==(const Node&) const = default;
};
using Snapshot = std::map<std::string, Node>;

Node NodeAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return {'-', ""};
    if (S_ISREG(st.st_mode))
        return {'f', ReadFile(path)};
    if (S_ISDIR(st.st_mode))
        return {'d', ""};
    if (S_ISLNK(st.st_mode))
        return {'l', fs::read_symlink(path).string()};
    return {S_ISFIFO(st.st_mode) ? 'p' : '?', ""};
}

// Everything under root but the subtree at skip.
Snapshot Snap(const std::string& root, const std::string& skip = "") {
    Snapshot s;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string p = it->path().string();
        if (!skip.empty() && (p == skip || p.rfind(skip + "/", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        s[p] = NodeAt(p);
    }
    return s;
}

// Mounting needs root and a mount namespace of the test's own, so that nothing is seen outside it and every
// mount goes away with the process. Empty when mounts can be made; else why not.
std::string WhyNoMounts() {
    static const std::string why = [] {
        if (::geteuid() != 0)
            return std::string("mounting a file system needs root");
        if (::unshare(CLONE_NEWNS) != 0)
            return "cannot make a private mount namespace: " + std::string(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot make mounts private: " + std::string(std::strerror(errno));
        return std::string();
    }();
    return why;
}

// The folders of one scenario: in/ for the queued files, out/ for the copies, aside/ for everything that must
// never be written. Changes a scenario makes on purpose go through it, so the expected tree follows them.
class Sandbox {
public:
    Sandbox() {
        for (const std::string& d : {in, out, aside})
            fs::create_directories(d);
    }
    ~Sandbox() {
        for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        for (const auto& [name, value] : m_savedEnv) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    const std::string& root() const { return m_dir.path(); }
    std::string file(const std::string& rel) const { return m_dir.path() + "/" + rel; }
    // Writes a file (a queued one or any other); later expectations follow.
    std::string write(const std::string& rel, const std::string& bytes) {
        std::string p = file(rel);
        WriteFile(p, bytes);
        m_expected[p] = {'f', bytes};
        return p;
    }
    void remove(const std::string& path) {
        fs::remove_all(path);
        std::erase_if(m_expected, [&](const auto& e) { return e.first == path || e.first.rfind(path + "/", 0) == 0; });
    }
    void fifo(const std::string& path) {
        remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        m_expected[path] = {'p', ""};
    }
    bool mount(const std::string& where, unsigned long flags, const std::string& options) {
        if (::mount("tmpfs", where.c_str(), "tmpfs", flags, options.c_str()) != 0)
            return false;
        m_mounts.push_back(where);
        return true;
    }
    void setEnv(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        m_savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // Takes the tree outside the output folder as arranged; from then on only the changes made through this
    // object are expected of it.
    void settle() { m_expected = Snap(m_dir.path(), out); }
    const Snapshot& expectedOutside() const { return m_expected; }

private:
    TempDir m_dir;
    Snapshot m_expected;
    std::vector<std::string> m_mounts;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnv;

public: // after m_dir, which they are made from
    const std::string in = m_dir.path() + "/in";
    const std::string out = m_dir.path() + "/out";
    const std::string aside = m_dir.path() + "/aside";
};

struct FileExpect {
    Kind kind;
    std::string placed; // the copy's name in the output folder; empty when none is placed
    Reports reports;
};

struct Scenario {
    std::vector<std::string> queue;
    std::vector<FileExpect> expected;
    std::function<void(std::size_t file)> beforeFile = {};
    std::function<void(std::size_t file)> afterCopy = {}; // the text is read and the copy made, not yet placed
    std::string skip = {};                                // why the scenario cannot run here
};

Reports OpenFailed(const std::string& why) {
    return {{122, why}, {128, kNotOpen}, {272, kNotOpen}};
}

Reports NoWorkingCopy(const std::string& out, const std::string& why) {
    return {{114, "Cannot create a working copy in " + out + ": " + why},
            {116, "There is no working copy to copy the file into"},
            {316, kNoCopy}};
}

struct Fault {
    const char* name;
    std::function<Scenario(Sandbox&)> arrange;
};

const std::vector<Fault> kFaults = {
    {"disk-full-during-copy",
     [](Sandbox& s) {
         Scenario sc;
         if (std::string why = WhyNoMounts(); !why.empty() || !s.mount(s.out, 0, "size=1m,mode=0755"))
             return Scenario{{}, {}, {}, {}, "cannot mount a 1 MiB tmpfs: " + (why.empty() ? "mount failed" : why)};
         sc.queue = {s.write("in/big.pptx", Deck("Big", 1536u << 10)), s.write("in/small.pptx", Deck("Small"))};
         sc.expected = {{Kind::Failed, "", {{116, "Cannot write the copy: No space left on device"}, {316, kNoCopy}}},
                        {Kind::Renamed, "Small.pptx", {}}};
         return sc;
     }},
    {"output-folder-removed-between-files",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo")),
                     s.write("in/c.pptx", Deck("Charlie"))};
         sc.beforeFile = [&s](std::size_t i) {
             if (i == 1)
                 fs::remove_all(s.out);
         };
         std::string gone = "No such file or directory";
         sc.expected = {{Kind::Renamed, "Alpha.pptx", {}},
                        {Kind::Failed, "", NoWorkingCopy(s.out, gone)},
                        {Kind::Failed, "", NoWorkingCopy(s.out, gone)}};
         return sc;
     }},
    {"output-folder-removed-before-placing",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo"))};
         sc.afterCopy = [&s](std::size_t i) {
             if (i == 0)
                 fs::remove_all(s.out); // takes the working copy with it
         };
         sc.expected = {{Kind::Failed, "", {{316, "Cannot write " + s.out + "/Alpha.pptx: No such file or directory"}}},
                        {Kind::Failed, "", NoWorkingCopy(s.out, "No such file or directory")}};
         return sc;
     }},
    {"read-only-output",
     [](Sandbox& s) {
         Scenario sc;
         std::string why;
         if (WhyNoMounts().empty() && s.mount(s.out, MS_RDONLY, "size=64k")) {
             why = "Read-only file system";
         } else {
             ::chmod(s.out.c_str(), 0555); // permission bits hold for anyone but root
             if (::access(s.out.c_str(), W_OK) == 0)
                 return Scenario{{}, {}, {}, {}, "cannot make the output folder read-only for this user"};
             why = "Permission denied";
         }
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo"))};
         sc.expected = {{Kind::Failed, "", NoWorkingCopy(s.out, why)}, {Kind::Failed, "", NoWorkingCopy(s.out, why)}};
         return sc;
     }},
    {"source-vanished-after-queueing",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo")),
                     s.write("in/c.pptx", Deck("Charlie"))};
         sc.beforeFile = [&s, path = sc.queue[1]](std::size_t i) {
             if (i == 1)
                 s.remove(path);
         };
         // Read first, copied only once it gave a name: a file that cannot be opened is never copied.
         sc.expected = {{Kind::Renamed, "Alpha.pptx", {}},
                        {Kind::Failed, "", OpenFailed("Cannot open the file: No such file or directory")},
                        {Kind::Renamed, "Charlie.pptx", {}}};
         return sc;
     }},
    {"source-changed-after-queueing",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo"))};
         sc.beforeFile = [&s](std::size_t i) {
             if (i == 0)
                 s.write("in/a.pptx", Deck("Delta")); // the copy and its name both follow the new content
             if (i == 1)
                 s.write("in/b.pptx", "no longer a presentation");
         };
         sc.expected = {{Kind::Renamed, "Delta.pptx", {}},
                        {Kind::Failed, "", OpenFailed(NotAPresentation().description)}};
         return sc;
     }},
    {"source-replaced-by-a-fifo",
     [](Sandbox& s) {
         // Opening a FIFO for reading waits for a writer; the run must not.
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo"))};
         sc.beforeFile = [&s, path = sc.queue[0]](std::size_t i) {
             if (i == 0)
                 s.fifo(path);
         };
         sc.expected = {{Kind::Failed, "", OpenFailed(NotAPresentation().description)},
                        {Kind::Renamed, "Bravo.pptx", {}}};
         return sc;
     }},
    {"files-without-text-are-never-copied",
     [](Sandbox& s) {
         // With the output folder gone, any attempt at a working copy would be reported (114); none may be.
         Scenario sc;
         sc.queue = {s.write("in/empty.pptx", Deck("")), s.write("in/notes.pptx", "not a presentation")};
         sc.beforeFile = [&s](std::size_t i) {
             if (i == 0)
                 fs::remove_all(s.out);
         };
         sc.expected = {{Kind::NoText, "", {}}, {Kind::Failed, "", OpenFailed(NotAPresentation().description)}};
         return sc;
     }},
    {"source-changed-after-its-copy",
     [](Sandbox& s) {
         // The name would come from content the copy does not hold.
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha")), s.write("in/b.pptx", Deck("Bravo"))};
         sc.afterCopy = [&s](std::size_t i) {
             if (i == 0)
                 s.write("in/a.pptx", Deck("Delta"));
         };
         sc.expected = {{Kind::Failed,
                         "",
                         {{316, "The file was changed or removed while it was being renamed, so its copy was not "
                                "placed"}}},
                        {Kind::Renamed, "Bravo.pptx", {}}};
         return sc;
     }},
    {"destination-is-the-source",
     [](Sandbox& s) {
         Scenario sc;
         std::string inOut = s.out + "/Alpha.pptx";
         WriteFile(inOut, Deck("Alpha"));
         sc.queue = {inOut};
         sc.expected = {{Kind::AlreadyThere, "Alpha.pptx", {}}};
         return sc;
     }},
    {"two-files-clean-to-one-name",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Q3: Plan")), s.write("in/b.pptx", Deck("Q3/ Plan")),
                     s.write("in/c.pptx", Deck("Q3 Plan"))};
         sc.expected = {{Kind::Renamed, "Q3 Plan.pptx", {}},
                        {Kind::Renamed, "Q3 Plan (2).pptx", {}},
                        {Kind::Renamed, "Q3 Plan (3).pptx", {}}};
         return sc;
     }},
    {"links-planted-at-destination-names",
     [](Sandbox& s) {
         Scenario sc;
         s.write("aside/victim.pptx", "someone else's file");
         ::symlink((s.aside + "/victim.pptx").c_str(), (s.out + "/Alpha.pptx").c_str());
         ::symlink((s.aside + "/new.pptx").c_str(), (s.out + "/Alpha (2).pptx").c_str()); // dangling
         sc.queue = {s.write("in/a.pptx", Deck("Alpha"))};
         sc.expected = {{Kind::Renamed, "Alpha (3).pptx", {}}};
         return sc;
     }},
    {"fifo-planted-at-the-destination-name",
     [](Sandbox& s) {
         // Comparing the bytes of a taken name must not wait on a FIFO there.
         Scenario sc;
         ::mkfifo((s.out + "/Alpha.pptx").c_str(), 0644);
         sc.queue = {s.write("in/a.pptx", Deck("Alpha"))};
         sc.expected = {{Kind::Renamed, "Alpha (2).pptx", {}}};
         return sc;
     }},
    {"links-planted-at-predictable-temporary-names",
     [](Sandbox& s) {
         // The working copy's name is random and created exclusively, so no planted link is ever opened; the
         // names an older design would have used (TEMP/ppt.EXT) are not used at all.
         Scenario sc;
         sc.queue = {s.write("in/a.pptx", Deck("Alpha"))};
         s.write("aside/victim.pptx", "someone else's file");
         fs::create_directories(s.aside + "/tmp");
         fs::create_symlink(s.aside + "/victim.pptx", s.aside + "/tmp/ppt.pptx");
         s.setEnv("TEMP", s.aside + "/tmp");
         s.setEnv("TMPDIR", s.aside + "/tmp");
         for (const char* name : {".deckwright-XXXXXX.part", ".deckwright-000000.part", ".deckwright-.part"})
             ::symlink((s.aside + "/victim.pptx").c_str(), (s.out + "/" + name).c_str());
         sc.afterCopy = [&s, source = sc.queue[0]](std::size_t) {
             // The filled working copy is a new file of its own beside the planted links.
             int workingCopies = 0;
             for (const std::string& name : ListFolder(s.out)) {
                 struct stat st {};
                 std::string p = s.out + "/" + name;
                 if (name.rfind(".deckwright-", 0) != 0 || ::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
                     continue;
                 ++workingCopies;
                 EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << name;
                 EXPECT_EQ(ReadFile(p), ReadFile(source)) << name;
             }
             EXPECT_EQ(workingCopies, 1);
         };
         sc.expected = {{Kind::Renamed, "Alpha.pptx", {}}};
         return sc;
     }},
    {"names-of-255-bytes-and-more",
     [](Sandbox& s) {
         Scenario sc;
         std::string longText(300, 'L');
         std::string longSource = "in/" + std::string(250, 'S') + ".pptx"; // 255 bytes, the most a name may have
         sc.queue = {s.write("in/a.pptx", Deck(longText)), s.write(longSource, Deck("Bravo"))};
         // The title is cut to the 255 bytes a name may have, extension included, rather than costing the copy.
         sc.expected = {{Kind::Renamed, std::string(250, 'L') + ".pptx", {}}, {Kind::Renamed, "Bravo.pptx", {}}};
         return sc;
     }},
    {"names-with-newlines-and-invalid-utf8",
     [](Sandbox& s) {
         Scenario sc;
         sc.queue = {s.write("in/line\nbreak.pptx", Deck("Alpha")), s.write("in/bad\xFF\xFE.pptx", Deck("Two\nLines")),
                     s.write("in/tab\there.PPTX", Deck("Bravo"))};
         sc.expected = {{Kind::Renamed, "Alpha.pptx", {}},
                        {Kind::Renamed, "Two Lines.pptx", {}},
                        {Kind::Renamed, "Bravo.PPTX", {}}};
         return sc;
     }},
    {"link-cycle-and-vanishing-folders-in-a-walk",
     [](Sandbox& s) {
         Scenario sc;
         std::string tree = s.in + "/tree";
         for (const char* folder : {"one", "two", "gone"})
             fs::create_directories(tree + "/" + folder);
         s.write("in/tree/one/a.pptx", Deck("Alpha"));
         s.write("in/tree/two/b.pptx", Deck("Bravo"));
         s.write("in/tree/gone/c.pptx", Deck("Charlie"));
         fs::create_symlink("..", tree + "/one/loop");
         FileQueue queue;
         ReportList walkReports;
         int events = 0;
         // "gone" vanishes once the walk has read the top folder's entries.
         QueueFolderTree(tree, "ppt", queue, walkReports, [&] {
             if (++events == 4)
                 s.remove(tree + "/gone");
         });
         EXPECT_TRUE(walkReports.empty());
         sc.queue = queue.Items();
         EXPECT_EQ(sc.queue, (std::vector<std::string>{tree + "/one/a.pptx", tree + "/two/b.pptx"}));
         sc.beforeFile = [&s, tree](std::size_t i) {
             if (i == 1)
                 s.remove(tree + "/two");
         };
         sc.expected = {{Kind::Renamed, "Alpha.pptx", {}},
                        {Kind::Failed, "", OpenFailed("Cannot open the file: No such file or directory")}};
         return sc;
     }},
};

// Every fault: each file gets its own reports and the run goes on; the output folder keeps what it held and
// gains only the placed copies (no working copy, no partial file); outside it, the originals included, nothing
// changes but what the scenario changed on purpose.
class FsFaults : public ::testing::TestWithParam<Fault> {};

} // namespace

TEST_P(FsFaults, ReportPerFileAndLeaveNothingBehind) {
    Sandbox s;
    Scenario sc = GetParam().arrange(s);
    if (!sc.skip.empty())
        GTEST_SKIP() << sc.skip;
    ASSERT_EQ(sc.queue.size(), sc.expected.size());
    Snapshot outBefore = Snap(s.out);
    s.settle();

    for (std::size_t i = 0; i < sc.queue.size(); ++i) {
        SCOPED_TRACE("file " + std::to_string(i + 1));
        if (sc.beforeFile)
            sc.beforeFile(i);
        RunOptions options;
        options.words = 9;
        options.outputFolder = s.out;
        RenameSession session(options);
        PreparedRename job = session.prepare(sc.queue[i], RenameSession::Action::Copy);
        if (sc.afterCopy)
            sc.afterCopy(i);
        FileOutcome r = session.finish(job, RenameSession::Action::Copy);

        const FileExpect& want = sc.expected[i];
        Reports got;
        for (const auto& p : r.problems)
            got.emplace_back(p.step, p.failure.description);
        EXPECT_EQ(got, want.reports);
        EXPECT_EQ(r.kind, want.kind);
        if (!want.placed.empty()) {
            EXPECT_EQ(r.destination, s.out + "/" + want.placed);
            if (r.kind == Kind::Renamed) {
                EXPECT_EQ(ReadFile(r.destination), ReadFile(sc.queue[i])) << "the copy holds the file's bytes";
            }
        }
    }

    // The output folder: what was there stays as it was, and only the placed copies are new.
    if (fs::exists(s.out)) {
        Snapshot outAfter = Snap(s.out);
        for (const auto& [path, node] : outBefore) {
            ASSERT_TRUE(outAfter.count(path)) << path;
            EXPECT_TRUE(outAfter.at(path) == node) << path << " changed";
            outAfter.erase(path);
        }
        std::vector<std::string> added;
        for (const auto& [path, node] : outAfter)
            added.push_back(path.substr(s.out.size() + 1));
        std::vector<std::string> placed;
        for (const auto& e : sc.expected)
            if (e.kind == Kind::Renamed)
                placed.push_back(e.placed);
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(added, placed) << "no working copy or partial file may stay behind";
    }
    // Outside it, the originals included: only what the scenario itself changed on purpose.
    EXPECT_TRUE(Snap(s.root(), s.out) == s.expectedOutside());
}

INSTANTIATE_TEST_SUITE_P(CopyAndWalk, FsFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});
