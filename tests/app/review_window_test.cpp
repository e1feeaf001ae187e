// Review before copying in the window: a preview that tells the truth, ticks and typed names from the mouse or the
// keyboard, a stale preview, the name pattern and kept tree choices, and Undo Last Run.
#include "app/queue_model.h"
#include "run_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <cstdlib>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

class ReviewTest : public RunTest {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir.path() + "/state").c_str(), 1); // the journals of this test's runs
        RunTest::SetUp();
        setText("OutputFolder", out);
        window->findChild<QCheckBox*>("PreviewNames")->setChecked(true);
    }
    QTreeView* list() const { return window->findChild<QTreeView*>("QueueList"); }
    std::vector<OutcomeKind> kinds() const {
        std::vector<OutcomeKind> k;
        for (const auto& o : window->runReport())
            k.push_back(o.kind);
        return k;
    }
    // Previews and answers No: the preview stands.
    void preview() {
        dialogs.asked.clear();
        dialogs.inputs = {"1"};
        dialogs.answers = {Dialogs::Answer::No};
        startRun();
    }
    // Types a name into a row's New Name cell from the keyboard: F2, the text, Enter.
    void typeName(int row, const QString& name) {
        list()->setFocus();
        list()->setCurrentIndex(list()->model()->index(row, 0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last editor is gone
        QTest::keyClick(list(), Qt::Key_F2);
        auto* editor = list()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the text from the event loop
    }
    void pressSpaceOn(int row) {
        list()->setFocus();
        list()->setCurrentIndex(list()->model()->index(row, 0));
        QTest::keyClick(list(), Qt::Key_Space);
    }
};

} // namespace

TEST_F(ReviewTest, APreviewAnsweredNoIsPlannedWritesNothingAndCanBeRetypedAndTickedFromTheKeyboard) {
    window->queue().Add(deck("a.pptx", "Budget 2023"));
    window->queue().Add(deck("b.pptx", "Budget 2024"));
    window->queue().Add(deck("c.pptx", "Minutes"));
    preview();
    EXPECT_EQ(dialogs.texts("question"),
              (std::vector<std::string>{"Copy 3 files into " + out +
                                        " under the names shown? (1 gets a number to keep names apart.)"}));
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Budget.pptx", "Budget (2).pptx", "Minutes.pptx"}));
    EXPECT_EQ(kinds(), (std::vector<OutcomeKind>{OutcomeKind::Planned, OutcomeKind::Planned, OutcomeKind::Planned}));
    EXPECT_NE(tooltip(1).find("Numbered: " + in + "/a.pptx"), std::string::npos) << tooltip(1);
    EXPECT_EQ(window->findChild<QLabel*>("QueueStatus")->text().toStdString(),
              "3 planned, 0 already there, 0 without text, 0 failed, 0 left out");
    EXPECT_TRUE(fs::is_empty(out));

    // A typed name is cleaned and keeps the extension; the first row now clashes with it and gets the number.
    typeName(1, "Budget: final?");
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Budget.pptx", "Budget final.pptx", "Minutes.pptx"}));
    typeName(2, "Budget");
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Budget.pptx", "Budget final.pptx", "Budget (2).pptx"}));
    // Unticking the first row skips it and frees its name.
    pressSpaceOn(0);
    EXPECT_EQ(newNames(), (std::vector<std::string>{"(skipped)", "Budget final.pptx", "Budget.pptx"}));
    EXPECT_EQ(window->findChild<QLabel*>("QueueStatus")->text().toStdString(),
              "2 planned, 0 already there, 0 without text, 0 failed, 1 left out");

    // Start again: the preview stands, so it is asked about as the user left it, and copied.
    dialogs.asked.clear();
    dialogs.inputs = {"1"};
    dialogs.answers = {Dialogs::Answer::Yes};
    startRun();
    EXPECT_EQ(dialogs.texts("question"),
              (std::vector<std::string>{"Copy 2 files into " + out + " under the names shown? (1 is left out.)"}));
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Budget final.pptx", "Budget.pptx"}));
    EXPECT_EQ(ReadFile(out + "/Budget.pptx"), ReadFile(in + "/c.pptx"));
    EXPECT_EQ(kinds(), (std::vector<OutcomeKind>{OutcomeKind::Skipped, OutcomeKind::Renamed, OutcomeKind::Renamed}));
    EXPECT_TRUE(window->runReport()[1].edited);
    EXPECT_NE(OutcomesCsv(window->runReport()).find(",typed,yes\r\n"), std::string::npos);
}

TEST_F(ReviewTest, AnyChangeThatCanChangeANameMakesThePreviewStale) {
    window->queue().Add(deck("a.pptx", "Budget"));
    struct Change {
        const char* what;
        std::function<void()> make;
        const char* after; // the row's name in the fresh preview: typed names stay where the planned name did
    } changes[] = {
        {"mode", [&] { setMode(RenameMode::LastSlide); }, "Slide.pptx"},
        {"letters", [&] { window->findChild<QComboBox*>("Letters")->setCurrentIndex(1); }, "Mine.pptx"},
        {"look inside", [&] { window->findChild<QCheckBox*>("LookInside")->toggle(); }, "Mine.pptx"},
        {"look further", [&] { window->findChild<QCheckBox*>("LookFurther")->toggle(); }, "Mine.pptx"},
        {"keep tree", [&] { window->findChild<QCheckBox*>("KeepTree")->toggle(); }, "Mine.pptx"},
        {"pattern", [&] { setText("NamePattern", "{n} {text}"); }, "1 Slide.pptx"},
        {"output folder", [&] { setText("OutputFolder", out + "/"); }, "Mine.pptx"},
        {"queue", [&] { window->queue().Add(deck("b.pptx", "Other")); }, "Mine.pptx"},
    };
    for (const auto& c : changes) {
        preview();
        typeName(0, "Mine");
        ASSERT_EQ(newNames().front(), "Mine.pptx") << c.what;
        c.make();
        EXPECT_EQ(newNames().front(), "") << c.what << ": the column is cleared at once";
        // Start reads afresh.
        preview();
        EXPECT_EQ(dialogs.texts("input").size(), 1u) << c.what;
        EXPECT_EQ(dialogs.texts("question").size(), 1u) << c.what;
        EXPECT_EQ(newNames().front(), c.after) << c.what;
    }
}

TEST_F(ReviewTest, NothingToCopyAsksNothing) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    fs::copy_file(in + "/a.pptx", out + "/Alpha.pptx");
    PptxSpec empty;
    empty.slides = {TextShape({""})};
    WritePptx(in + "/empty.pptx", empty);
    window->queue().Add(in + "/empty.pptx");
    preview();
    EXPECT_TRUE(dialogs.texts("question").empty());
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{"Nothing to copy: 1 is already there, 1 has no text."}));
}

TEST_F(ReviewTest, APatternWithAnUnknownTokenIsRefusedBeforeTheRun) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    setText("NamePattern", "{title}");
    EXPECT_EQ(store.GetSetting("NamePattern", ""), "{title}");
    preview();
    ASSERT_EQ(dialogs.texts("message").size(), 1u);
    EXPECT_NE(dialogs.texts("message")[0].find("\"{title}\""), std::string::npos);
    EXPECT_TRUE(dialogs.texts("input").empty());

    setText("NamePattern", "{n} - {text}");
    preview();
    EXPECT_EQ(newNames(), (std::vector<std::string>{"1 - Alpha.pptx"}));
}

TEST_F(ReviewTest, UndoLastRunRemovesWhatTheRunMadeAndKeepsWhatChanged) {
    window->findChild<QCheckBox*>("PreviewNames")->setChecked(false);
    for (const char* name : {"a", "b", "c"})
        window->queue().Add(deck(std::string(name) + ".pptx", std::string("Deck ") + name));
    fs::copy_file(in + "/c.pptx", out + "/Deck c.pptx"); // already there: never the run's to remove
    dialogs.inputs = {"2"};
    startRun();
    ASSERT_EQ(ListFolder(out), (std::vector<std::string>{"Deck a.pptx", "Deck b.pptx", "Deck c.pptx"}));
    WriteFile(out + "/Deck b.pptx", "changed since");

    dialogs.asked.clear();
    dialogs.answers = {Dialogs::Answer::Yes};
    // From the keyboard: the list's menu entry.
    window->findChild<QAction*>("UndoLastRunAction")->trigger();
    ASSERT_EQ(dialogs.texts("question").size(), 1u);
    EXPECT_NE(dialogs.texts("question")[0].find("removes the 1 copies"), std::string::npos)
        << dialogs.texts("question")[0];
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{"1 removed, 1 changed since and kept, 0 missing, 0 failed"}));
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck b.pptx", "Deck c.pptx"}));

    // A journal edited by hand is refused and nothing is removed.
    for (const auto& entry : fs::directory_iterator(dir.path() + "/state/deckwright/runs")) {
        std::string text = ReadFile(entry.path());
        text.replace(text.find("Deck b"), 6, "Deck z");
        WriteFile(entry.path(), text);
    }
    dialogs.asked.clear();
    window->findChild<QPushButton*>("UndoLastRun")->click();
    ASSERT_EQ(dialogs.texts("message").size(), 1u);
    EXPECT_NE(dialogs.texts("message")[0].find("is damaged"), std::string::npos) << dialogs.texts("message")[0];
    EXPECT_NE(dialogs.texts("message")[0].find("Nothing was removed."), std::string::npos);
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck b.pptx", "Deck c.pptx"}));
}
