// The window program's command line: the answers that end it without a window, and the files and folders
// it is started with ("Open With"), queued as a drop of them would be.
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/settings_qt.h"
#include "base/version.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

TEST(WindowCommandLine, VersionHelpAndUsageErrorsEndWithoutAWindow) {
    struct Case {
        QStringList arguments;
        int status;
        std::string outputStart;
    } cases[] = {
        {{"deckwright", "--version"}, 0, std::string("deckwright ") + kVersion + "\n"},
        {{"/usr/bin/deckwright", "talk.pptx", "--help"}, 0, "Usage: deckwright [options] [FILE|FOLDER...]\n"},
        {{"deckwright", "--bogus", "talk.pptx"}, 2, "deckwright: "},
    };
    for (const Case& c : cases) {
        WindowCommandLine command = ParseWindowCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_TRUE(command.exit);
        EXPECT_EQ(command.exitStatus, c.status);
        EXPECT_EQ(command.output.substr(0, c.outputStart.size()), c.outputStart);
        EXPECT_TRUE(command.paths.empty());
    }
    EXPECT_NE(ParseWindowCommandLine(QStringList{"deckwright", "--bogus"}).output.find("bogus"), std::string::npos);
}

TEST(WindowCommandLine, StartupFilesAndFoldersAreQueuedInOrderAsADrop) {
    TempDir program, files;
    fs::create_directories(program.path() + "/Samples");
    fs::create_directories(files.path() + "/deck/sub");
    WriteFile(files.file("b.pptx"), "x");
    WriteFile(files.file("a.odp"), "x");
    WriteFile(files.file("deck/one.ppt"), "x");
    WriteFile(files.file("deck/.hidden.pptx"), "x"); // a writable dot-file: left out, as a drop leaves it
    WriteFile(files.file("deck/sub/two.pptx"), "x");

    // A file manager gives absolute paths; a shell may give relative ones.
    QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(files.path()));
    QString folder = QString::fromStdString(files.path() + "/deck");
    QString upAndBack = QString::fromStdString("../" + fs::path(files.path()).filename().string() + "/a.odp");
    WindowCommandLine command =
        ParseWindowCommandLine(QStringList{"deckwright", "b.pptx", folder, "missing.ppt", upAndBack});
    QDir::setCurrent(before);
    ASSERT_FALSE(command.exit);
    EXPECT_EQ(command.paths, (std::vector<std::string>{files.file("b.pptx"), files.file("deck"),
                                                       files.file("missing.ppt"), files.file("a.odp")}));

    ScriptedDialogs dialogs;
    QSettingsStore store;
    MainWindow window(TestEnvironment(dialogs, store, program.path()));
    ASSERT_TRUE(window.formLoad());
    window.queueStartupPaths(command.paths);
    EXPECT_EQ(window.queue().Items(), (std::vector<std::string>{files.file("b.pptx"), files.file("deck/one.ppt"),
                                                                files.file("deck/sub/two.pptx"),
                                                                files.file("missing.ppt"), files.file("a.odp")}));
    EXPECT_TRUE(dialogs.asked.empty());
}

// After "--" every argument is a file, Qt's option names included; a name that is not UTF-8 keeps its bytes.
TEST(WindowCommandLine, EverythingAfterTheSeparatorIsAFileAndNamesKeepTheirBytes) {
    TempDir files;
    std::string latin1 = files.file("caf\xe9.pptx");
    WriteFile(latin1, "x");
    std::vector<std::string> args{"deckwright", latin1, "--", "-platform", "x.pptx", "-reverse", "--version"};
    const std::string here = fs::current_path().string();
    WindowCommandLine command = ParseWindowCommandLine(args);
    ASSERT_FALSE(command.exit);
    EXPECT_EQ(command.paths, (std::vector<std::string>{latin1, here + "/-platform", here + "/x.pptx",
                                                       here + "/-reverse", here + "/--version"}));
    EXPECT_TRUE(fs::exists(command.paths[0])) << "the file keeps its name";

    // Qt is shown only what comes before the separator.
    std::vector<std::string> words{"deckwright", "-style", "fusion", "--", "-platform", "x.pptx"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    EXPECT_EQ(ArgumentsForQt(static_cast<int>(argv.size()), argv.data()), 3);
    EXPECT_EQ(ArgumentsForQt(3, argv.data()), 3);
}
