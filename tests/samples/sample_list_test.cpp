// Scrambling, building and loading the sample list, and the program folder.
#include "engine/error_report.h"
#include "samples/sample_list.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

// Codes 1 to 255 are used; code 0 is left out of the text.
TEST(Scramble, RoundTripsEveryCodeAndKeepsTheLength) {
    std::string every;
    for (int c = 1; c <= 255; ++c)
        every += static_cast<char>(c);
    std::string scrambled = ScrambleText(every, kScrambleKey);
    EXPECT_EQ(scrambled.size(), every.size());
    EXPECT_NE(scrambled, every);
    EXPECT_EQ(UnscrambleText(scrambled, kScrambleKey), every);
    // Stored as characters U+0001..U+00FF and read back to the same codes.
    EXPECT_EQ(TextToCodes(CodesToText(scrambled)), scrambled);
    // 'm' is 109: 146 + 109 = 255 stays 255, 147 + 109 = 256 gives 1.
    EXPECT_EQ(ScrambleText(std::string(1, static_cast<char>(146)), kScrambleKey),
              std::string(1, static_cast<char>(255)));
    EXPECT_EQ(ScrambleText(std::string(1, static_cast<char>(147)), kScrambleKey), std::string(1, '\x01'));
    EXPECT_EQ(UnscrambleText(std::string(1, '\x01'), kScrambleKey), std::string(1, static_cast<char>(147)));
}

// 32767 characters is the longest text that scrambles. One more throws StepFailure with the text
// "Overflow".
TEST(Scramble, MoreThan32767CharactersOverflows) {
    EXPECT_NO_THROW(ScrambleText(std::string(32767, 'a'), kScrambleKey));
    try {
        ScrambleText(std::string(32768, 'a'), kScrambleKey);
        FAIL() << "no failure";
    } catch (const StepFailure& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
    // Unscrambling a text past that length fails the same way.
    EXPECT_THROW(UnscrambleText(std::string(40000, 'a'), kScrambleKey), StepFailure);
}

TEST(SampleList, BuildStoresScrambledPathsAndLoadQueuesThemOnce) {
    TempDir dir;
    fs::create_directories(dir.path() + "/Samples/sub");
    for (const char* n : {"b.pptx", "A.ppt", "\xd0\x9f\xd0\xb8.odp"})
        WriteFile(dir.path() + "/Samples/" + n, "x");
    MemorySettingsStore store;
    // The Samples folder's files are stored under "Snapshot" as one scrambled text of full paths
    // joined by "|". The subfolder "sub" is not listed.
    BuildSampleList(dir.path(), store);
    std::string s = dir.path() + "/Samples/";
    std::string plain = s + "A.ppt|" + s + "b.pptx|" + s + "\xd0\x9f\xd0\xb8.odp";
    std::string stored = store.GetSetting("Snapshot", "?");
    // Each byte of the plain list becomes one code, so the code count equals the plain byte count.
    EXPECT_EQ(TextToCodes(stored).size(), plain.size());
    EXPECT_EQ(UnscrambleText(TextToCodes(stored), kScrambleKey), plain);

    FileQueue q;
    q.Add(s + "a.ppt"); // differs only in case: does not stop the sample path
    fs::remove(s + "b.pptx");
    WriteFile(s + "later.ppt", "x"); // added after the list was stored: never offered
    // Two are queued: "A.ppt" and the non-ASCII deck. The removed "b.pptx" is skipped without
    // failing.
    EXPECT_EQ(LoadSampleFiles(q, store), 2);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{s + "a.ppt", s + "A.ppt", s + "\xd0\x9f\xd0\xb8.odp"}));
    // A second load queues nothing, since each listed path is already queued exactly.
    EXPECT_EQ(LoadSampleFiles(q, store), 0);
    EXPECT_EQ(q.Count(), 3);
}

TEST(SampleList, EmptyFolderStoresTheEmptyList) {
    TempDir dir;
    MemorySettingsStore store;
    // With no Samples folder the setting is still written, as an empty text. Loading it, or
    // loading from a store without the setting, queues 0.
    BuildSampleList(dir.path(), store); // no Samples folder at all
    EXPECT_TRUE(store.contains("Snapshot"));
    EXPECT_EQ(store.GetSetting("Snapshot", "?"), "");
    FileQueue q;
    EXPECT_EQ(LoadSampleFiles(q, store), 0);
    MemorySettingsStore absent;
    EXPECT_EQ(LoadSampleFiles(q, absent), 0);
}

TEST(ProgramFolder, BuildTreeOrInstalledTree) {
    TempDir dir;
    fs::create_directories(dir.path() + "/build/Samples");
    fs::create_directories(dir.path() + "/prefix/bin");
    fs::create_directories(dir.path() + "/prefix/share/deckwright/Samples");
    // A folder with Samples beside it is itself the program folder. A bin folder without one maps
    // to share/deckwright under its parent, returned canonical.
    EXPECT_EQ(ProgramFolderFor(dir.path() + "/build"), dir.path() + "/build");
    EXPECT_EQ(ProgramFolderFor(dir.path() + "/prefix/bin"),
              fs::canonical(dir.path() + "/prefix/share/deckwright").string());
    EXPECT_TRUE(PathExists(dir.path()));
    // An empty path does not exist.
    EXPECT_FALSE(PathExists(""));
    EXPECT_FALSE(PathExists(dir.path() + "/nothing"));
}
