// Form1's start-up, options, folder picker, samples button, pointer and skin rules, and its error box.
#include "app/handler_locations.h"
#include "app/main_window.h"
#include "app/settings_qt.h"
#include "engine/text_rules.h"
#include "front/rename_mode_texts.h"
#include "samples/sample_list.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

const std::string kResources = DECKWRIGHT_RESOURCES;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Tarnwick.ini");
        fs::create_directories(program.path() + "/Samples");
        for (const char* n : {"one.pptx", "two.ppt"})
            WriteFile(program.path() + "/Samples/" + n, "x");
    }
    WindowEnvironment env(SettingsStore& store) { return TestEnvironment(dialogs, store, program.path()); }
    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TempDir program;
    ScriptedDialogs dialogs;
    QSettingsStore store;
};

} // namespace

TEST_F(WindowTest, LayoutFollowsTheControlTable) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    // The design's controls keep their places; the window, and what reached its right edge, grew to the right, and
    // the Options frame grew down for the reading options, moving what is below it.
    const int extra = 340, lower = 40;
    EXPECT_EQ(w.size(), QSize(536 + extra, 499 + lower));
    EXPECT_EQ(w.windowTitle(), "Deckwright");
    struct Control {
        const char* name;
        QRect where;
        bool grows;
    } controls[] = {
        {"QueueList", {8, 8, 520, 169}, true},
        {"OptionsFrame", {8, 248, 520, 55 + lower}, true},
        {"RenameMode", {9, 21, 492, 23}, false},
        {"Progress", {8, 465 + lower, 520, 27}, true},
        {"AddFiles", {8, 183, 256, 27}, false},
        {"AddFolder", {272, 183, 256, 27}, true},
        {"StartRenaming", {8, 430 + lower, 520, 27}, true},
        {"ClearList", {8, 217, 256, 27}, false},
        {"LoadSamples", {272, 217, 256, 27}, true},
        {"OutputFrame", {8, 308 + lower, 520, 54}, true},
        {"OutputFolder", {16, 20, 442, 23}, false},
        {"BrowseOutput", {464, 20, 40, 23}, false},
        {"PauseFrame", {8, 366 + lower, 520, 55}, true},
        {"Pause", {16, 20, 489, 23}, true},
    };
    for (auto c : controls) {
        if (c.grows)
            c.where.setWidth(c.where.width() + extra);
        EXPECT_EQ(child<QWidget>(w, c.name)->geometry(), c.where) << c.name;
    }
    // The preview box and the letters list sit in the Options frame, beside the mode list.
    for (const char* name : {"PreviewNames", "Letters"}) {
        auto* box = child<QWidget>(w, name);
        EXPECT_EQ(box->parentWidget(), child<QGroupBox>(w, "OptionsFrame")) << name;
        EXPECT_GT(box->geometry().left(), child<QWidget>(w, "RenameMode")->geometry().right()) << name;
    }
    EXPECT_EQ(child<QCheckBox>(w, "PreviewNames")->text(), "Preview names before copying");
    auto* letters = child<QComboBox>(w, "Letters");
    ASSERT_EQ(letters->count(), 3);
    EXPECT_EQ(letters->itemText(0), "Basic letters only (accents dropped)");
    EXPECT_EQ(letters->itemText(1), "Keep every letter");
    EXPECT_EQ(letters->itemText(2), "Spell in plain Latin letters");
    EXPECT_TRUE(letters->toolTip().contains("Privet mir"));
    // No control crosses a frame's outline: each lies below the caption's line and inside the border.
    for (const char* frame : {"OptionsFrame", "OutputFrame", "PauseFrame"}) {
        auto* f = child<QGroupBox>(w, frame);
        QRect inside = f->rect().adjusted(1, 8, -1, -1);
        for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(inside.contains(c->geometry())) << frame << " " << c->objectName().toStdString();
    }
    auto* list = child<QTreeView>(w, "QueueList");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "PowerPoint File(s)");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "New Name");
    EXPECT_EQ(list->columnWidth(0), 466);
    EXPECT_TRUE(list->toolTip().startsWith("Drag and drop files here. Double-click item to remove it."));
    EXPECT_EQ(child<QPushButton>(w, "LoadSamples")->text(), "Load Sample/Example Files");
    EXPECT_EQ(child<QGroupBox>(w, "OutputFrame")->title(), "Save Results To This Folder");
    EXPECT_EQ(child<QPushButton>(w, "StartRenaming")->font().pointSizeF(), 11.25);
    EXPECT_TRUE(w.font().bold());
    EXPECT_EQ(w.progressText(), "Progress Bar");
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.appTitle(), "Deckwright");
}

TEST_F(WindowTest, FirstStartFillsDefaultsAndStoresThem) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    auto* combo = child<QComboBox>(w, "RenameMode");
    ASSERT_EQ(combo->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(combo->itemText(i).toStdString(), kRenameModeTexts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(combo->currentText(), "Rename by x first word(s)");
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "/home/tester/Desktop/");
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "2");
    EXPECT_EQ(store.GetSetting("Text1", "?"), "/home/tester/Desktop/");
    EXPECT_EQ(store.GetSetting("Text2", "?"), "2");
    EXPECT_EQ(store.GetSetting("Combo1", "absent"), "absent"); // written only when the user picks
    std::string s = program.path() + "/Samples/";
    EXPECT_EQ(UnscrambleText(TextToCodes(store.GetSetting("Snapshot", "")), kScrambleKey),
              s + "one.pptx|" + s + "two.ppt");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(WindowTest, LaterStartsRestoreStoredValuesIncludingEmptyTexts) {
    store.SaveSetting("Combo1", "Rename by x first word(s) on slide 2");
    store.SaveSetting("Text1", "");
    store.SaveSetting("Text2", "");
    store.SaveSetting("Snapshot", "kept");
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    EXPECT_EQ(child<QComboBox>(w, "RenameMode")->currentIndex(), 3);
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "");
    EXPECT_EQ(store.GetSetting("Snapshot", ""), "kept"); // built only while empty

    // Every change of the boxes is stored at once; a pick of the mode list too.
    child<QLineEdit>(w, "Pause")->setText("1");
    child<QLineEdit>(w, "Pause")->setText("15");
    EXPECT_EQ(store.GetSetting("Text2", "?"), "15");
    auto* combo = child<QComboBox>(w, "RenameMode");
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(store.GetSetting("Combo1", "?"), "Rename by x first word(s) in footer");

    // The options: absent keys mean off and basic letters; each change is stored at once.
    EXPECT_FALSE(child<QCheckBox>(w, "PreviewNames")->isChecked());
    for (const char* option : {"LookInside", "LookFurther"}) {
        EXPECT_FALSE(child<QCheckBox>(w, option)->isChecked()) << option;
        child<QCheckBox>(w, option)->click();
        EXPECT_EQ(store.GetSetting(option, "?"), "1") << option;
    }
    auto* letters = child<QComboBox>(w, "Letters");
    EXPECT_EQ(letters->currentIndex(), 0);
    letters->setCurrentIndex(2);
    emit letters->activated(2);
    EXPECT_EQ(store.GetSetting("Letters", "?"), "latin");
    child<QCheckBox>(w, "PreviewNames")->click();
    child<QCheckBox>(w, "PreviewNames")->click();
    EXPECT_EQ(store.GetSetting("PreviewNames", "?"), "0");
    MainWindow again(env(store));
    ASSERT_TRUE(again.formLoad());
    EXPECT_EQ(child<QComboBox>(again, "Letters")->currentIndex(), 2);
    EXPECT_TRUE(child<QCheckBox>(again, "LookInside")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "LookFurther")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, "PreviewNames")->isChecked());
    // A store from before the list: its keep-letters box reads as "Keep every letter".
    MemorySettingsStore older;
    older.SaveSetting("Snapshot", "none");
    older.SaveSetting("KeepLetters", "1");
    MainWindow old(env(older));
    ASSERT_TRUE(old.formLoad());
    EXPECT_EQ(child<QComboBox>(old, "Letters")->currentIndex(), 1);

    store.SaveSetting("Combo1", "Rename by magic");
    MainWindow unknown(env(store));
    ASSERT_TRUE(unknown.formLoad());
    EXPECT_EQ(child<QComboBox>(unknown, "RenameMode")->currentIndex(), -1);
}

TEST_F(WindowTest, FailingStepIsReportedAndStartUpGoesOn) {
    auto e = env(store);
    e.desktopFolder = []() -> std::string { throw StepFailure("The desktop folder cannot be determined"); };
    store.SaveSetting("Text1", "/stored/");
    MainWindow w(e);
    ASSERT_TRUE(w.formLoad());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Application Error");
    EXPECT_EQ(dialogs.asked[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.asked[0].text,
              ErrorReport({"The desktop folder cannot be determined", location::kFormLoad, 148}).messageText());
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), ""); // stays empty even with a stored folder
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "2");
}

TEST_F(WindowTest, NoReaderEndsTheProgramBeforeTheWindowShows) {
    auto e = env(store);
    e.appFactory = []() -> Result<std::unique_ptr<PresentationApp>> { return fail("cannot create"); };
    MainWindow w(e);
    EXPECT_FALSE(w.formLoad());
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{"PowerPoint is not installed on this computer. You need to have it installed "
                                        "to use this software without error."}));
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowTest, OutputFolderPickerRemembersItsOwnFolder) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    auto* text1 = child<QLineEdit>(w, "OutputFolder");
    dialogs.folders = {"", "/data/decks", "/"};
    w.browseOutputClick(); // cancel
    EXPECT_EQ(text1->text(), "/home/tester/Desktop/");
    EXPECT_EQ(store.GetSetting("LastFolderDot", "absent"), "absent");
    w.browseOutputClick();
    EXPECT_EQ(text1->text(), "/data/decks/");
    EXPECT_EQ(store.GetSetting("LastFolderDot", ""), "/data/decks");
    EXPECT_EQ(store.GetSetting("Text1", ""), "/data/decks/");
    w.browseOutputClick();
    EXPECT_EQ(dialogs.lastInitialFolder, "/data/decks");
    EXPECT_EQ(text1->text(), "/"); // a root keeps its single separator
    // The folder add opens at its own memory, not at this one.
    dialogs.inputs = {"ppt"};
    dialogs.folders = {""};
    w.addFolderClick();
    EXPECT_EQ(dialogs.lastInitialFolder, "");
    for (const auto& a : dialogs.asked) {
        if (a.kind == "folder") {
            EXPECT_EQ(a.title, "Please select folder:");
        }
    }
}

TEST_F(WindowTest, SamplesButtonQueuesOnceAndAlwaysAsks) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::No};
    w.loadSamplesClick();
    std::string s = program.path() + "/Samples/";
    EXPECT_EQ(w.queue().Items(), (std::vector<std::string>{s + "one.pptx", s + "two.ppt"}));
    w.loadSamplesClick();
    EXPECT_EQ(w.queue().Count(), 2);
    std::string question = "Would you like this software to open the folder where these sample files are stored (so "
                           "that you can view them before working with them)?";
    EXPECT_EQ(dialogs.texts("question"), (std::vector<std::string>{question, question}));
    EXPECT_EQ(dialogs.texts("openFolder"), (std::vector<std::string>{s}));
}

TEST_F(WindowTest, BrokenSampleListIsReportedWithoutTheQuestion) {
    store.SaveSetting("Snapshot", std::string(40000, 'a'));
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    w.loadSamplesClick();
    ASSERT_EQ(dialogs.reports().size(), 1u);
    EXPECT_EQ(dialogs.reports()[0].rfind("Overflow\r\nin Vellumsort2021/08/31.Form1.PushButton4_Click at line 100", 0),
              0u);
    EXPECT_TRUE(dialogs.texts("question").empty());
}

TEST_F(WindowTest, HandSkinAndBusyPointerRules) {
    struct Case {
        bool hand, skin;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        TempDir folder;
        if (c.hand)
            fs::copy_file(kResources + "/HAND-M.CUR", folder.path() + "/HAND-M.CUR");
        if (c.skin) {
            fs::create_directories(folder.path() + "/x");
            WriteFile(folder.path() + "/x/o.cjs", "QPushButton { color: #123456; }");
        }
        auto e = env(store);
        e.programFolder = folder.path();
        MainWindow w(e);
        ASSERT_TRUE(w.formLoad());
        EXPECT_EQ(w.hasHandCursor(), c.hand);
        EXPECT_EQ(w.skinApplied(), c.skin);
        QColor expected = c.skin ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white);
        EXPECT_EQ(w.palette().color(QPalette::Window), expected);
        EXPECT_EQ(child<QGroupBox>(w, "OutputFrame")->palette().color(QPalette::Window), expected);

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(child<QPushButton>(w, "ClearList"), &enter);
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Hand);
        EXPECT_EQ(w.cursor().shape(), c.hand ? Qt::BitmapCursor : Qt::ArrowCursor);
        QApplication::sendEvent(child<QGroupBox>(w, "OptionsFrame"), &enter);
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Arrow);
        {
            BusyState::Hold busy(w.busyState());
            EXPECT_EQ(w.pointer(), MainWindow::Pointer::Wait);
            QApplication::sendEvent(child<QPushButton>(w, "ClearList"), &enter);
            QApplication::sendEvent(&w, &enter);
            EXPECT_EQ(w.pointer(), MainWindow::Pointer::Wait);
            EXPECT_TRUE(w.isBusy());
        }
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Arrow);
        // The pointer is only the display: setting it never makes the window busy.
        w.setPointer(MainWindow::Pointer::Wait);
        EXPECT_FALSE(w.isBusy());
    }
}

TEST_F(WindowTest, HomePageOpensOnlyOnTheLuckyDrawAndOnlyWithAnAddress) {
    struct Case {
        double draw;
        std::string address;
        bool opened;
    } cases[] = {{0.06, "https://example.org/", true},
                 {0.0699, "https://example.org/", true},
                 {0.07, "https://example.org/", false},
                 {0.05, "https://example.org/", false},
                 {0.06, "", false}};
    for (const auto& c : cases) {
        ScriptedDialogs local;
        auto e = env(store);
        e.dialogs = &local;
        e.random = [&] { return c.draw; };
        e.homePage = c.address;
        MainWindow w(e);
        ASSERT_TRUE(w.formLoad());
        EXPECT_EQ(local.texts("openUrl").size(), c.opened ? 1u : 0u) << c.draw;
    }
}

TEST(Titles, ShortenedAtBlanksToFortyCharacters) {
    EXPECT_EQ(ShortenedTitle("Deckwright"), "Deckwright");
    EXPECT_EQ(ShortenedTitle("Deckwright the renamer of many presentation files at once"),
              "Deckwright the renamer of many");
    EXPECT_EQ(ShortenedTitle(std::string(45, 'x')), std::string(45, 'x'));
}
