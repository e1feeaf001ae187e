// The settings store on QSettings, pointed at a temporary configuration folder.
#include "app/settings_qt.h"
#include "support/fixtures.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {
// Qt reads the configuration folder once per process, so main() points it at this folder before anything.
TempDir* g_config = nullptr;

class SettingsTest : public ::testing::Test {
protected:
    // Removing the file gives each test a store with no saved values; a missing file is not an
    // error.
    void SetUp() override { std::filesystem::remove(g_config->path() + "/Tarnwick.ini"); }
    // The folder shared by the whole process, set up by main.
    const TempDir& dir = *g_config;
};
} // namespace

TEST_F(SettingsTest, DefaultsValuesAndTheFileLocation) {
    QSettingsStore store;
    EXPECT_EQ(store.fileName(), dir.path() + "/Tarnwick.ini");
    EXPECT_EQ(store.GetSetting("Text2", "2"), "2");
    store.SaveSetting("Text1", "");
    EXPECT_EQ(store.GetSetting("Text1", "/home/u/Desktop/"), ""); // an empty text is a value
    store.SaveSetting("Text2", "1");
    // The second save replaces the first, so the read gives "15".
    store.SaveSetting("Text2", "15");
    EXPECT_EQ(store.GetSetting("Text2", "2"), "15");
    EXPECT_EQ(store.GetSetting("text2", "default"), "default"); // keys are exact
    EXPECT_NE(ReadFile(store.fileName()).find("[Deckwright]"), std::string::npos);
}

TEST_F(SettingsTest, ValuesSurviveVerbatimAcrossInstances) {
    std::string every;
    // Builds code points 1 to 255 as UTF-8: below 0x80 one byte, else a lead byte 0xC0|(c>>6) and
    // a trail byte 0x80|(c&0x3F), so 0xE9 becomes 0xC3 0xA9.
    for (int c = 1; c <= 255; ++c) {
        char32_t ch = static_cast<char32_t>(c);
        if (ch < 0x80) {
            every += static_cast<char>(ch);
        } else {
            every += static_cast<char>(0xC0 | (ch >> 6));
            every += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    std::string tricky = "  spaced ; = [x] \"q\" \\ /path/ #hash ";
    {
        QSettingsStore writer;
        writer.SaveSetting("Snapshot", every);
        writer.SaveSetting("Combo1", tricky);
    }
    QSettingsStore reader; // a later start of the program
    EXPECT_EQ(reader.GetSetting("Snapshot", ""), every);
    EXPECT_EQ(reader.GetSetting("Combo1", ""), tricky);
}

TEST_F(SettingsTest, RefusedWriteThrows) {
    ::chmod(dir.path().c_str(), 0500);
    QSettingsStore store;
    bool refused = false;
    try {
        store.SaveSetting("Text2", "3");
    } catch (const std::runtime_error&) {
        refused = true;
    }
    ::chmod(dir.path().c_str(), 0700);
    // Root ignores permission bits, so the write may succeed and the test is skipped instead of
    // failing.
    if (::geteuid() == 0 && !refused)
        GTEST_SKIP() << "running as root: the folder cannot refuse the write";
    EXPECT_TRUE(refused);
}

int main(int argc, char** argv) {
    // config lives until main returns, so g_config stays valid for every test.
    TempDir config;
    g_config = &config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
