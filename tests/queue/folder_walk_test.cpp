// The folder walk, file listing and the two queueing callers, on real temporary trees.
#include "queue/folder_walk.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

// Folder names that other systems refuse or that a terminal cannot show, and a path past 260 characters.
struct OddChain {
    const char* label;
    std::vector<std::string> folders; // each below the one before
    bool pastWindowsLimit = false;
};
const OddChain kOddChains[] = {
    {"question mark", {"what?"}},
    {"line break", {"new\nline"}},
    {"C1 control as a raw byte", {"c1\x85raw"}},
    {"C1 control encoded", {"c1\xc2\x85"}},
    {"bytes that are not UTF-8", {"bad\xff\xfe"}},
    {"past 260 characters", {std::string(120, 'L'), std::string(120, 'M'), "deeper"}, true},
};

// Enters a folder for the scope and returns to the one it left.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : m_back(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        m_entered = m_back >= 0 && ::chdir(folder.c_str()) == 0;
    }
    ~WorkingFolder() {
        if (m_back >= 0) {
            (void)!::fchdir(m_back);
            ::close(m_back);
        }
    }
    bool entered() const { return m_entered; }

private:
    int m_back;
    bool m_entered = false;
};

// Removes a tree relative to its parent's descriptor: below PATH_MAX no path names its deepest folders.
void RemoveTreeAt(int parent, const std::string& name) {
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(parent, name.c_str(), 0);
        return;
    }
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    std::vector<std::pair<std::string, bool>> entries;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            entries.emplace_back(e->d_name, e->d_type == DT_DIR);
    for (const auto& [entry, isFolder] : entries) {
        if (isFolder)
            RemoveTreeAt(fd, entry);
        else
            ::unlinkat(fd, entry.c_str(), 0);
    }
    ::closedir(d);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// A chain of folders made one name at a time below a start folder, and removed the same way.
class DeepChain {
public:
    explicit DeepChain(const std::string& start) : m_fd(::open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        m_start = m_fd;
        m_ok = m_fd >= 0;
    }
    ~DeepChain() {
        if (m_fd != m_start)
            ::close(m_fd);
        if (m_start >= 0) {
            if (!m_first.empty())
                RemoveTreeAt(m_start, m_first);
            ::close(m_start);
        }
    }
    std::string enter(const std::string& name) {
        int next = -1;
        if (m_ok && ::mkdirat(m_fd, name.c_str(), 0755) == 0)
            next = ::openat(m_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_first.empty())
            m_first = name;
        if (m_fd != m_start)
            ::close(m_fd);
        m_fd = next;
        m_ok = m_ok && next >= 0;
        return name;
    }
    void file(const char* name) {
        int fd = m_ok ? ::openat(m_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
        m_ok = fd >= 0 && ::write(fd, "x", 1) == 1;
        if (fd >= 0)
            ::close(fd);
    }
    bool ok() const { return m_ok; }

private:
    int m_fd;
    int m_start;
    bool m_ok;
    std::string m_first;
};

class WalkTest : public ::testing::Test {
protected:
    std::string mk(const std::string& rel) {
        fs::create_directories(root() + "/" + rel);
        return root() + "/" + rel;
    }
    std::string touch(const std::string& rel, mode_t mode = 0644) {
        std::string p = root() + "/" + rel;
        WriteFile(p, "x");
        ::chmod(p.c_str(), mode);
        return p;
    }
    std::string root() const { return dir.path() + "/R"; }
    // Builds R/top/<the chain's folders>/below holding "deck.ppt" and a "~deck.ppt" lock file; returns the
    // deck's path.
    std::string buildOddChain(const std::string& top, const OddChain& chain) {
        std::string rel = top;
        for (const std::string& f : chain.folders)
            rel += "/" + f;
        rel += "/below";
        mk(rel);
        touch(rel + "/~deck.ppt");
        return touch(rel + "/deck.ppt");
    }
    std::vector<std::string> walk(const std::string& start, EventPump events = {}) {
        std::vector<std::string> folders{start + "/"};
        GetSubDirectories2016(folders, true, reports, events);
        return folders;
    }
    TempDir dir;
    ReportList reports;
};

} // namespace

// The expected list shows the walk's order: every folder of one level comes before any folder
// below it, so R's children A, b and c come before A1 and B1.
TEST_F(WalkTest, LevelByLevelInListingOrder) {
    mk("b/B1");
    mk("A/A1");
    mk("c");
    std::string r = root();
    EXPECT_EQ(walk(r),
              (std::vector<std::string>{r + "/", r + "/A/", r + "/b/", r + "/c/", r + "/A/A1/", r + "/b/B1/"}));
    EXPECT_TRUE(reports.empty());
    // A start folder with no subfolders leaves the vector as it was and adds nothing.
    std::vector<std::string> single{r + "/c/"};
    GetSubDirectories2016(single, true, reports);
    EXPECT_EQ(single, (std::vector<std::string>{r + "/c/"}));
}

TEST_F(WalkTest, SkipsLinksAndVanishedFolders) {
    mk("A");
    fs::create_directory_symlink("..", root() + "/A/loop"); // a cycle through a link is never entered
    // A folder named in UTF-8 is walked and kept under its name as it stands.
    mk("caf\xc3\xa9");
    mk("gone/inner");
    std::string r = root();
    int calls = 0;
    // The second event pump runs while R's entries are being read: "gone" vanishes after it was seen.
    auto folders = walk(r, [&] {
        if (++calls == 2)
            fs::remove_all(r + "/gone");
    });
    // More than two calls shows the pump is called again and again during the walk, not once per
    // walk.
    EXPECT_GT(calls, 2);
    // Neither the "loop" link nor the vanished "gone" and its "inner" appear, and the empty report
    // list shows a folder that vanished drops out without a report.
    EXPECT_EQ(folders, (std::vector<std::string>{r + "/", r + "/A/", r + "/caf\xc3\xa9/"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(WalkTest, FoldersOfAnyNameOrDepthAreWalked) {
    std::string r = root();
    // Each chain gets its own top folder named by its index under R, so the chains never share a
    // path.
    for (std::size_t i = 0; i < std::size(kOddChains); ++i) {
        const OddChain& c = kOddChains[i];
        SCOPED_TRACE(c.label);
        std::string top = r + "/" + std::to_string(i);
        std::string deck = buildOddChain(std::to_string(i), c);
        ASSERT_TRUE(IsExistingFile(deck));
        if (c.pastWindowsLimit) {
            ASSERT_GT(deck.rfind('/'), 260u); // the folder's own path passes 260 characters
        }
        // The extension walk and a drop (every file) both reach it; the "~" rule still holds below it.
        FileQueue byExtension;
        // The return value counts what was queued: only "deck.ppt", because "~deck.ppt" is left
        // out even when it sits at the bottom of an odd chain.
        EXPECT_EQ(QueueFolderTree(top, "ppt", byExtension, reports), 1);
        EXPECT_EQ(byExtension.Items(), (std::vector<std::string>{deck}));
        FileQueue dropped;
        QueueDroppedPaths({top}, dropped, reports);
        EXPECT_EQ(dropped.Items(), (std::vector<std::string>{deck}));
        std::vector<std::string> folders{top + "/"};
        GetSubDirectories2016(folders, true, reports);
        // The walk's last folder is the deepest one, "below", given with a trailing separator,
        // which is the deck's path cut after its last '/'.
        EXPECT_EQ(folders.back(), deck.substr(0, deck.rfind('/') + 1));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(WalkTest, RelativeAndAbsoluteStartsQueueTheSameFiles) {
    std::vector<std::string> decks;
    for (std::size_t i = 0; i < std::size(kOddChains); ++i)
        decks.push_back(buildOddChain(std::to_string(i), kOddChains[i]));
    FileQueue absolute, dropAbsolute;
    QueueFolderTree(root(), "ppt", absolute, reports);
    QueueDroppedPaths({root()}, dropAbsolute, reports);
    FileQueue relative, dropRelative;
    {
        // Entering the temporary folder makes "R" a relative start for both callers below.
        WorkingFolder here(dir.path());
        ASSERT_TRUE(here.entered());
        QueueFolderTree("R", "ppt", relative, reports);
        QueueDroppedPaths({"R"}, dropRelative, reports);
    }
    EXPECT_TRUE(reports.empty());
    std::sort(decks.begin(), decks.end());
    std::vector<std::string> walked = absolute.Items();
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, decks);
    // Relative starts give items such as "R/0/what?/below/deck.ppt", so the temporary folder's
    // path is put in front of each to compare them with the absolute run.
    auto anchored = [&](const FileQueue& q) {
        std::vector<std::string> items;
        for (const std::string& item : q.Items())
            items.push_back(dir.path() + "/" + item);
        return items;
    };
    EXPECT_EQ(anchored(relative), absolute.Items());
    EXPECT_EQ(anchored(dropRelative), dropAbsolute.Items());
    // Only ".ppt" files and their "~" locks were built, so a drop of R and the "ppt" walk queue
    // the same files in the same order.
    EXPECT_EQ(dropAbsolute.Items(), absolute.Items());
}

TEST_F(WalkTest, PathsLongerThanTheSystemTakesAreReportedNotDropped) {
    // A chain of folders whose last one, "near", has a path of PATH_MAX - 8 bytes. Below it, "a.ppt" and
    // "ab.ppt" still fit (PATH_MAX - 2 and - 1 bytes), while "abc.ppt" and the folder "toolong" reach PATH_MAX,
    // which the system refuses. Such paths can only be made one name at a time, relative to a descriptor.
    const std::size_t nearLength = PATH_MAX - 8;
    // mk("") creates R itself; its path is then short enough to name with ordinary calls.
    mk("");
    std::string r = root();
    // "deck.ppt" sits directly in R and is the first file queued.
    touch("deck.ppt");
    DeepChain chain(r);
    ASSERT_TRUE(chain.ok());
    std::string near = r;
    // Adds 201 bytes ("/" plus 200 'd') per step until at most 255 bytes are left, so the final
    // name below fits in 255 bytes. If PATH_MAX is 4096, near is meant to reach 4088 bytes.
    while (nearLength - near.size() - 1 > 255)
        near += "/" + chain.enter(std::string(200, 'd'));
    // The last folder's name takes exactly the bytes left, minus one for its "/", so near ends at
    // nearLength.
    near += "/" + chain.enter(std::string(nearLength - near.size() - 1, 'n'));
    ASSERT_EQ(near.size(), nearLength);
    for (const char* f : {"a.ppt", "ab.ppt", "abc.ppt"})
        chain.file(f);
    // "toolong" can still be made relative to the descriptor, though near + "/toolong" is PATH_MAX
    // bytes.
    chain.enter("toolong");
    // "lost.ppt" is inside the folder the walk cannot open, so it must be neither queued nor
    // reported on its own.
    chain.file("lost.ppt");
    ASSERT_TRUE(chain.ok());

    FileQueue queue;
    // Three are queued: "deck.ppt", "a.ppt" and "ab.ppt". "abc.ppt" and everything below "toolong"
    // are reported instead.
    EXPECT_EQ(QueueFolderTree(r, "ppt", queue, reports), 3);
    EXPECT_EQ(queue.Items(), (std::vector<std::string>{r + "/deck.ppt", near + "/a.ppt", near + "/ab.ppt"}));
    for (const std::string& item : queue.Items())
        EXPECT_TRUE(IsExistingFile(item)) << item.size(); // the system takes every queued path
    // The expected order puts the folder's report before the file's, and both carry the walk's
    // location.
    ASSERT_EQ(reports.reports().size(), 2u);
    const std::string tooLong = std::strerror(ENAMETOOLONG);
    EXPECT_EQ(reports.reports()[0].description, "Cannot read the folder " + near + "/toolong/: " + tooLong);
    EXPECT_EQ(reports.reports()[1].description, "Cannot read the file " + near + "/abc.ppt: " + tooLong);
    for (const auto& report : reports.reports())
        EXPECT_EQ(report.location, location::kGetSubDirectories);
}

TEST_F(WalkTest, DeniedFolderDropsOutAndSiblingsAreWalked) {
    mk("open/inner");
    mk("shut/inner");
    // mkdtemp makes the temporary folder readable only by its owner, so it is opened to all users
    // for the child's user to reach R.
    fs::permissions(dir.path(), fs::perms::all);
    // Every folder in the tree is made readable and enterable by other users, so only "shut" is
    // denied once it is set to 0700 below.
    for (auto& p : fs::recursive_directory_iterator(root()))
        fs::permissions(p.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    ::chmod((root() + "/shut").c_str(), 0700);
    // Root reads every folder, so the walk runs as an unprivileged user in a child process.
    int status = 0;
    std::string got = InChild(
        [&] {
            // When running as root, the child drops to group and user 65534. The group is set
            // first because a process can no longer change its group after giving up root. Exit
            // code 3 tells the parent the switch failed.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(3);
            if (::access((root() + "/shut").c_str(), R_OK) == 0)
                _exit(4); // this user can read it after all: the denial is not real here
            ReportList local;
            std::vector<std::string> folders{root() + "/"};
            // The report list is local because the child's memory does not reach the parent. The
            // result comes back as text through the pipe.
            GetSubDirectories2016(folders, true, local);
            std::string joined;
            for (auto& f : folders)
                joined += f + "\n";
            return joined + (local.empty() ? "quiet" : "reported");
        },
        &status);
    if (status == 3 || status == 4)
        GTEST_SKIP() << "cannot make a folder unreadable for the user running the tests";
    std::string r = root();
    // Neither "shut" nor "shut/inner" is listed, and "quiet" shows the denied folder dropped out
    // without a report while its sibling "open" was walked.
    EXPECT_EQ(got, r + "/\n" + r + "/open/\n" + r + "/open/inner/\nquiet");
}

// The hook passed to QueueFolderTree returns an error number for one folder and 0 for all others.
// The expected results show the walk treats that number as the failure of that folder's open.
TEST_F(WalkTest, FolderThatCannotBeOpenedIsReportedUnlessDeniedOrGone) {
    mk("a/inner");
    mk("b/inner");
    touch("a/inner/x.ppt");
    touch("b/inner/y.ppt");
    std::string r = root();
    struct Case {
        int error;
        bool reported; // else the folder drops out silently
    } cases[] = {{EMFILE, true},  {ENFILE, true},  {EIO, true},   {ENOMEM, true},
                 {EACCES, false}, {ENOENT, false}, {ELOOP, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        auto fault = [&](const std::string& folder) { return folder == r + "/a/" ? c.error : 0; };
        ReportList local;
        FileQueue queue;
        QueueFolderTree(r, "ppt", queue, local, {}, fault);
        // Its sibling is walked either way, and nothing below it is queued.
        EXPECT_EQ(queue.Items(), (std::vector<std::string>{r + "/b/inner/y.ppt"}));
        if (c.reported) {
            ASSERT_EQ(local.reports().size(), 1u);
            EXPECT_EQ(local.reports()[0].description,
                      "Cannot read the folder " + r + "/a/: " + std::string(std::strerror(c.error)));
            EXPECT_EQ(local.reports()[0].location, location::kGetSubDirectories);
        } else {
            EXPECT_TRUE(local.empty());
        }
    }
}

TEST_F(WalkTest, FolderSwappedForALinkAfterItWasFoundIsNotEntered) {
    mk("a");
    mk("elsewhere/secret");
    touch("elsewhere/secret/hidden.ppt");
    std::string r = root();
    // Once R has been read, "a" becomes a link to a folder outside the walk.
    auto swap = [&](const std::string& folder) {
        if (folder == r + "/a/") {
            fs::remove_all(r + "/a");
            fs::create_directory_symlink(r + "/elsewhere/secret", r + "/a");
        }
        return 0;
    };
    FileQueue queue;
    ReportList local;
    QueueFolderTree(r, "ppt", queue, local, {}, swap);
    for (const std::string& item : queue.Items())
        EXPECT_EQ(item.find(r + "/a/"), std::string::npos) << item;
    EXPECT_TRUE(local.empty());
}

TEST_F(WalkTest, ListingMatchesPatternsAndSkipsFolders) {
    // A folder whose name matches "*.ppt" is still left out of the listing.
    mk("sub.ppt");
    for (const char* f : {"a.ppt", "B.PPTX", "c.pptm", "d.pp", "e.txt", "noext", ".hid.ppt", "~lock.ppt"})
        touch(f);
    ::mkfifo((root() + "/pipe.ppt").c_str(), 0644);
    // "*.ppt" also takes longer extensions starting with "ppt" and ignores case. Dot names and "~"
    // names are listed here, since those rules apply only when queueing. The expected order
    // ignores case: "B.PPTX" sits between "a.ppt" and "c.pptm".
    EXPECT_EQ(ListFolderFiles(root(), "*.ppt"),
              (std::vector<std::string>{".hid.ppt", "a.ppt", "B.PPTX", "c.pptm", "~lock.ppt"}));
    // A trailing separator on the folder is accepted, and an upper case pattern matches a lower
    // case name.
    EXPECT_EQ(ListFolderFiles(root() + "/", "*.TXT"), (std::vector<std::string>{"e.txt"}));
    // "*.*" takes all eight regular files, "noext" included, but not the folder or the pipe.
    EXPECT_EQ(ListFolderFiles(root(), "*.*").size(), 8u);
    // "sub.ppt" is an empty folder, so listing it gives nothing. A missing folder also gives an
    // empty list rather than a failure.
    EXPECT_TRUE(ListFolderFiles(root() + "/sub.ppt", "*.*").empty());
    EXPECT_TRUE(ListFolderFiles(root() + "/missing", "*.*").empty());
    EXPECT_TRUE(IsExistingFile(root() + "/a.ppt"));
    // IsExistingFile is true only for a regular file. A folder, a pipe and a missing name all give
    // false.
    EXPECT_FALSE(IsExistingFile(root() + "/sub.ppt"));
    EXPECT_FALSE(IsExistingFile(root() + "/pipe.ppt"));
    EXPECT_FALSE(IsExistingFile(root() + "/none"));
}

// "*.ppt" matches a longer extension such as "pptx", but "*.pptx" does not match "pptxy", and only
// the last extension counts ("a.ppt.bak"). "?" matches the two-byte UTF-8 character, so it counts
// characters, not bytes.
TEST(Wildcard, MatchesLikeTheRulesSay) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.ppt", "deck.PPT", true},   {"*.ppt", "deck.pptx", true},    {"*.ppt", "deck.pp", false},
        {"*.ppt", "a.ppt.bak", false}, {"*.*", "noext", true},          {"*.*", ".hidden", true},
        {"*.txt", "x.txt", true},      {"*.txt", "x.txtx", true},       {"*..ppt", "x.ppt", false},
        {"*.pptx", "x.pptxy", false},  {"?.ppt", "\xc3\xa9.ppt", true}, {"*.p?t", "x.pot", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// Read from the cases: a plain file gives 32, a dot name adds 2, read-only adds 1 more (35), a
// link adds 1024, a folder has bit 16 set, and a missing path gives -1.
TEST(Attributes, MapToTheValuesTheRulesTest) {
    TempDir dir;
    WriteFile(dir.file(".dot"), "x");
    WriteFile(dir.file(".ro"), "x");
    ::chmod(dir.file(".ro").c_str(), 0444);
    WriteFile(dir.file("plain"), "x");
    fs::create_symlink(dir.file("plain"), dir.file("link"));
    EXPECT_EQ(AttributeValue(dir.file(".dot")), 34);
    EXPECT_EQ(AttributeValue(dir.file(".ro")), 35);
    EXPECT_EQ(AttributeValue(dir.file("plain")), 32);
    EXPECT_EQ(AttributeValue(dir.file("link")), 32 + 1024);
    EXPECT_EQ(AttributeValue(dir.path()) & 16, 16);
    EXPECT_EQ(AttributeValue(dir.file("none")), -1);
}

TEST_F(WalkTest, FolderTreeQueuesQualifyingFilesInWalkOrder) {
    mk("A");
    touch("top.ppt");
    touch("A/deck.pptx");
    touch("A/~deck.pptx");
    touch("A/.hidden.ppt");
    touch("A/.readonly.ppt", 0444);
    touch("A/notes.txt");
    FileQueue q;
    // Three qualify. "~deck.pptx" and "notes.txt" are left out, and so is ".hidden.ppt", yet the
    // read-only ".readonly.ppt" with a dot name is queued. R's file comes before A's in walk
    // order.
    EXPECT_EQ(QueueFolderTree(root(), "ppt", q, reports), 3);
    std::string r = root();
    EXPECT_EQ(q.Items(), (std::vector<std::string>{r + "/top.ppt", r + "/A/.readonly.ppt", r + "/A/deck.pptx"}));
    FileQueue all;
    QueueFolderTree(root() + "/", "*", all, reports);
    // "*" takes all four files that "ppt" did not filter: "top.ppt" plus three in A, lock files
    // aside.
    EXPECT_EQ(all.Count(), 4); // the trailing separator does not double
    // Items are counted from 1, so Item(1) is the first queued file.
    EXPECT_EQ(all.Item(1), r + "/top.ppt");
    FileQueue dotted;
    // A pattern given with its dot matches nothing and queues 0 files.
    EXPECT_EQ(QueueFolderTree(root(), ".ppt", dotted, reports), 0);
}

TEST_F(WalkTest, DropQueuesFilesUnchangedAndWalksFolders) {
    mk("F/G");
    touch("F/one.ppt");
    touch("F/G/two.odp");
    touch("F/~skip.ppt");
    std::string r = root();
    FileQueue q;
    q.Add(r + "/F/one.ppt");
    // A dropped file is queued as given, even when it is missing, has a doubled separator or a "~"
    // name. A dropped folder is walked in place with the "~" rule and no extension filter
    // ("two.odp"). Duplicates of paths already queued are kept.
    QueueDroppedPaths({r + "//x/~odd name.txt", r + "/F", r + "/F/one.ppt"}, q, reports);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{r + "/F/one.ppt", r + "//x/~odd name.txt", r + "/F/one.ppt",
                                                   r + "/F/G/two.odp", r + "/F/one.ppt"}));
}
