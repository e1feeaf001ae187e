// Path helpers.
#include "base/paths.h"

#include <gtest/gtest.h>

using namespace deckwright;

// The expectations pin FileNameOf as the text after the last '/', empty when the path ends in '/'.
// ExtensionOf keeps the case of the text after the last '.' anywhere in the path, so a dot in a
// folder name reaches into the folder part, and it returns the whole path when there is no dot.
TEST(Paths, FileNameAndExtension) {
    EXPECT_EQ(FileNameOf("/a/b/Q3.pptx"), "Q3.pptx");
    EXPECT_EQ(FileNameOf("plain"), "plain");
    EXPECT_EQ(FileNameOf("/a/"), "");
    EXPECT_EQ(ExtensionOf("/a/Deck.PPTX"), "PPTX");
    EXPECT_EQ(ExtensionOf("/a/noext"), "/a/noext");
    EXPECT_EQ(ExtensionOf("/a.d/file"), "d/file");
    EXPECT_EQ(FolderPartOf("/home/u/x.pptx"), "/home/u/");
    EXPECT_EQ(FolderPartOf("x.pptx"), "");
}

// Each run of separators is read in pairs in one pass. Three slashes become two, and a leading
// double slash is kept.
TEST(Paths, TidyPathCollapsesDoubledSeparators) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/out//deck.pptx", "/out/deck.pptx"},
        {"/out/deck.pptx", "/out/deck.pptx"},
        {"a///b", "a//b"}, // one pass that does not rescan: three become two
        {"a////b", "a//b"},
        {"//server/share//x", "//server/share/x"},
        {"///server/x", "//server/x"},
        {"rel/x", "rel/x"},
        {"", ""},
    };
    // Streaming the input means a failing row names its own case.
    for (const auto& c : cases)
        EXPECT_EQ(TidyPath(c.in), c.out) << c.in;
}

// Only existing directories count: the empty string, a readable non-folder entry and a missing
// path all give false.
TEST(Paths, FolderExistsOnlyForFolders) {
    EXPECT_TRUE(FolderExists("/"));
    EXPECT_TRUE(FolderExists("/tmp/"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists("/proc/self/status"));
    EXPECT_FALSE(FolderExists("/no/such/folder"));
}
