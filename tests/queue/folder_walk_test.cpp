// The folder walk, file listing and the two queueing callers, on real temporary trees.
#include "queue/folder_walk.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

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
    std::vector<std::string> walk(const std::string& start, EventPump events = {}) {
        std::vector<std::string> folders{start + "/"};
        GetSubDirectories2016(folders, true, reports, events);
        return folders;
    }
    TempDir dir;
    ReportList reports;
};

} // namespace

TEST_F(WalkTest, LevelByLevelInListingOrder) {
    mk("b/B1");
    mk("A/A1");
    mk("c");
    std::string r = root();
    EXPECT_EQ(walk(r),
              (std::vector<std::string>{r + "/", r + "/A/", r + "/b/", r + "/c/", r + "/A/A1/", r + "/b/B1/"}));
    EXPECT_TRUE(reports.empty());
    std::vector<std::string> single{r + "/c/"};
    GetSubDirectories2016(single, true, reports);
    EXPECT_EQ(single, (std::vector<std::string>{r + "/c/"}));
}

TEST_F(WalkTest, SkipsLinksUnsafeNamesLongPathsAndVanishedFolders) {
    mk("A");
    fs::create_directory_symlink("..", root() + "/A/loop"); // a cycle through a link is never entered
    mk("bad\x01name/below");
    mk("bad\xff/below");
    mk("what?/below");
    mk("caf\xc3\xa9"); // letters of any script are safe
    std::string longName(120, 'L');
    mk(longName + "/" + longName + "/" + "deeper"); // past 260 characters nothing is listed
    mk("gone/inner");
    std::string r = root();
    int calls = 0;
    // The second event pump runs while R's entries are being read: "gone" vanishes after it was seen.
    auto folders = walk(r, [&] {
        if (++calls == 2)
            fs::remove_all(r + "/gone");
    });
    EXPECT_GT(calls, 2);
    std::vector<std::string> expected{r + "/", r + "/A/", r + "/caf\xc3\xa9/", r + "/" + longName + "/",
                                      r + "/" + longName + "/" + longName + "/"};
    EXPECT_EQ(folders, expected);
    EXPECT_TRUE(reports.empty());
}

TEST_F(WalkTest, DeniedFolderDropsOutAndSiblingsAreWalked) {
    mk("open/inner");
    mk("shut/inner");
    fs::permissions(dir.path(), fs::perms::all);
    for (auto& p : fs::recursive_directory_iterator(root()))
        fs::permissions(p.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    ::chmod((root() + "/shut").c_str(), 0700);
    // Root reads every folder, so the walk runs as an unprivileged user in a child process.
    int status = 0;
    std::string got = InChild(
        [&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(3);
            if (::access((root() + "/shut").c_str(), R_OK) == 0)
                _exit(4); // this user can read it after all: the denial is not real here
            ReportList local;
            std::vector<std::string> folders{root() + "/"};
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
    EXPECT_EQ(got, r + "/\n" + r + "/open/\n" + r + "/open/inner/\nquiet");
}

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
    mk("sub.ppt");
    for (const char* f : {"a.ppt", "B.PPTX", "c.pptm", "d.pp", "e.txt", "noext", ".hid.ppt", "~lock.ppt"})
        touch(f);
    ::mkfifo((root() + "/pipe.ppt").c_str(), 0644);
    EXPECT_EQ(ListFolderFiles(root(), "*.ppt"),
              (std::vector<std::string>{".hid.ppt", "a.ppt", "B.PPTX", "c.pptm", "~lock.ppt"}));
    EXPECT_EQ(ListFolderFiles(root() + "/", "*.TXT"), (std::vector<std::string>{"e.txt"}));
    EXPECT_EQ(ListFolderFiles(root(), "*.*").size(), 8u);
    EXPECT_TRUE(ListFolderFiles(root() + "/sub.ppt", "*.*").empty());
    EXPECT_TRUE(ListFolderFiles(root() + "/missing", "*.*").empty());
    EXPECT_TRUE(IsExistingFile(root() + "/a.ppt"));
    EXPECT_FALSE(IsExistingFile(root() + "/sub.ppt"));
    EXPECT_FALSE(IsExistingFile(root() + "/pipe.ppt"));
    EXPECT_FALSE(IsExistingFile(root() + "/none"));
}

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
    EXPECT_TRUE(HasUnsafeCharacters("a\x1f"));
    EXPECT_TRUE(HasUnsafeCharacters("\xc2\x85"));
    EXPECT_TRUE(HasUnsafeCharacters("a?"));
    EXPECT_FALSE(HasUnsafeCharacters("\xd0\x9f\xe6\x97\xa5"));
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
    EXPECT_EQ(QueueFolderTree(root(), "ppt", q, reports), 3);
    std::string r = root();
    EXPECT_EQ(q.Items(), (std::vector<std::string>{r + "/top.ppt", r + "/A/.readonly.ppt", r + "/A/deck.pptx"}));
    FileQueue all;
    QueueFolderTree(root() + "/", "*", all, reports);
    EXPECT_EQ(all.Count(), 4); // the trailing separator does not double
    EXPECT_EQ(all.Item(1), r + "/top.ppt");
    FileQueue dotted;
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
    QueueDroppedPaths({r + "//x/~odd name.txt", r + "/F", r + "/F/one.ppt"}, q, reports);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{r + "/F/one.ppt", r + "//x/~odd name.txt", r + "/F/one.ppt",
                                                   r + "/F/G/two.odp", r + "/F/one.ppt"}));
}
