// The window's queue handling and the rename run: adding, dropping, reordering, pruning, and Start Renaming.
#include "app/main_window.h"
#include "app/queue_view.h"
#include "engine/run_options.h"
#include "run_fixture.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "support/pptx_deck.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

TEST_F(RunTest, ChecksBeforeTheRun) {
    startRun();
    EXPECT_EQ(dialogs.texts("message"), (std::vector<std::string>{"No files added."}));
    window->queue().Add(deck("a.pptx", "Alpha"));
    for (std::string folder : {std::string(""), out + "/missing", in + "/a.pptx"}) {
        dialogs.asked.clear();
        setText("OutputFolder", folder);
        startRun();
        EXPECT_EQ(dialogs.texts("message"),
                  (std::vector<std::string>{"Folder does not exist. Please select another folder."}));
        EXPECT_TRUE(dialogs.texts("input").empty());
    }
    // The running check of a real start never warns (an open office suite is no reason to): the run goes
    // straight to its first question.
    EXPECT_FALSE(DefaultWindowEnvironment(dialogs, store).presentationAppRunning());
    setText("OutputFolder", out);
    dialogs.asked.clear();
    dialogs.inputs = {std::nullopt};
    startRun();
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked[0].kind, "input");
    EXPECT_EQ(dialogs.asked[0].text, "Enter X");
    EXPECT_TRUE(dialogs.texts("question").empty());
}

TEST_F(RunTest, RenamesEveryFileWithProgressAndDone) {
    for (auto [name, title] : {std::pair{"p1.pptx", "Quarterly Report 2021"},
                               {"p2.pptx", "Budget Plan Draft"},
                               {"p3.pptx", "Team Offsite Agenda"}})
        window->queue().Add(deck(name, title));
    setText("OutputFolder", out + "/");
    dialogs.inputs = {"abc", "2.5"}; // not numeric, then 2.5, which becomes 2
    startRun();
    EXPECT_EQ(dialogs.texts("input"), (std::vector<std::string>{"Enter X", "Enter X"}));
    EXPECT_EQ(dialogs.texts("message"), (std::vector<std::string>{"Must be numeric."}));
    EXPECT_EQ(dialogs.texts("buttonMessage"),
              (std::vector<std::string>{"Done.\r\n3 renamed, 0 already there, 0 without text, 0 failed"}));
    EXPECT_EQ(dialogs.lastButton, "Open Folder");
    EXPECT_TRUE(dialogs.texts("openFolder").empty()); // OK, not Open Folder, closed the box
    EXPECT_EQ(dialogs.lastPreset, "1");
    EXPECT_EQ(ListFolder(out),
              (std::vector<std::string>{"Budget Plan.pptx", "Quarterly Report.pptx", "Team Offsite.pptx"}));
    EXPECT_EQ(progress, (std::vector<std::pair<int, std::string>>{{33, "File 1 of 3: p1.pptx"},
                                                                  {66, "File 2 of 3: p2.pptx"},
                                                                  {100, "File 3 of 3: p3.pptx"},
                                                                  {0, "Progress Bar"}}));
    EXPECT_EQ(window->pointer(), MainWindow::Pointer::Arrow);
    EXPECT_FALSE(window->runInProgress());
}

TEST_F(RunTest, SlideYModeAsksYOnceAfterX) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    window->queue().Add(deck("b.pptx", "Beta"));
    setText("OutputFolder", out);
    setMode(RenameMode::SlideY);
    dialogs.inputs = {"3", "x", "2"};
    startRun();
    EXPECT_EQ(dialogs.texts("input"), (std::vector<std::string>{"Enter X", "Enter Y", "Enter Y"}));
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Slide two Alpha.pptx", "Slide two Beta.pptx"}));
}

TEST_F(RunTest, FailingFileIsReportedAndTheRunGoesOn) {
    for (int i = 1; i <= 5; ++i) {
        if (i == 3) {
            WriteFile(in + "/broken.pptx", "not a deck");
            window->queue().Add(in + "/broken.pptx");
        } else {
            window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
        }
    }
    setText("OutputFolder", out);
    dialogs.inputs = {"1"};
    startRun();
    auto reports = dialogs.reports();
    ASSERT_EQ(reports.size(), 1u); // one box for the file, its first cause
    for (const auto& r : reports)
        EXPECT_NE(r.find("in Vellumsort2021/08/31.Powerpoint1.RenameFile at line"), std::string::npos) << r;
    // Each box names the file on a line of its own above the report.
    EXPECT_EQ(reports[0].rfind(in + "/broken.pptx\r\nNot a presentation file\r\n", 0), 0u) << reports[0];
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck1.pptx", "Deck2.pptx", "Deck4.pptx", "Deck5.pptx"}));
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
}

// One file of each outcome: renamed, already there, no text, failed.
class AccountTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        window->queue().Add(deck("new.pptx", "Fresh"));
        window->queue().Add(deck("same.pptx", "Twin"));
        fs::copy_file(in + "/same.pptx", out + "/Twin.pptx");
        PptxSpec empty;
        empty.slides = {TextShape({""})};
        WritePptx(in + "/empty.pptx", empty);
        window->queue().Add(in + "/empty.pptx");
        WriteFile(in + "/broken.pptx", "not a deck");
        window->queue().Add(in + "/broken.pptx");
        setText("OutputFolder", out + "/");
    }
};

TEST_F(AccountTest, ColumnClosingLineAndReportFile) {
    dialogs.inputs = {"1"};
    dialogs.extraButtons = {true};
    dialogs.opened = {false}; // no file manager answers "Open Folder"
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    startRun();
    const QDateTime started = window->runStartedAt();
    EXPECT_TRUE(started >= before && started <= QDateTime::currentDateTime()) << started.toString().toStdString();
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Fresh.pptx", "(already there)", "(no text)",
                                                    "Failed: Not a presentation file"}));
    // The tooltip says where the words came from, or lists every report of the file with its step.
    EXPECT_EQ(tooltip(0), "Text from: slide 1");
    EXPECT_EQ(tooltip(2), "");
    const auto& failed = window->runReport().at(3).reports();
    ASSERT_GT(failed.size(), 1u);
    std::string lines;
    for (const auto& r : failed)
        lines += (lines.empty() ? "" : "\n") + std::string("RenameFile step ") + std::to_string(r.line) + ": " +
                 r.description;
    EXPECT_EQ(tooltip(3), lines);
    EXPECT_EQ(lines.rfind("RenameFile step 122: Not a presentation file\n", 0), 0u) << lines;
    EXPECT_EQ(dialogs.texts("buttonMessage"),
              (std::vector<std::string>{"Done.\r\n1 renamed, 1 already there, 1 without text, 1 failed"}));
    EXPECT_EQ(dialogs.texts("openFolder"), (std::vector<std::string>{out + "/"}));
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{"The folder " + out + "/ could not be opened: no file manager answered."}));

    // The report file: one row per queued file, quoted where a field needs it.
    std::string saved = dir.path() + "/report.csv";
    dialogs.savePaths = {"", saved};
    window->findChild<QAction*>("SaveReport")->trigger(); // cancelled: nothing written
    EXPECT_FALSE(fs::exists(saved));
    // Among the user's documents, under a name that holds the run's date and time.
    EXPECT_EQ(dialogs.lastSuggestedPath, dir.path() + "/Documents/Deckwright report " +
                                             started.toString("yyyy-MM-dd HH-mm-ss").toStdString() + ".csv");
    window->findChild<QAction*>("SaveReport")->trigger();
    std::string expected = "source,outcome,destination,text,error,from,edited\r\n" + in + "/new.pptx,renamed," + out +
                           "/Fresh.pptx,Fresh,,slide 1,\r\n" + in + "/same.pptx,already-there," + out +
                           "/Twin.pptx,Twin,,slide 1,\r\n" + in + "/empty.pptx,no-text,,,,,\r\n" + in +
                           "/broken.pptx,failed,,,Not a presentation file,,\r\n";
    EXPECT_EQ(ReadFile(saved), expected);
    window->findChild<QAction*>("CopyReport")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

    // The column clears when the queue changes; the report stays until the next run.
    window->queue().Add(in + "/new.pptx");
    EXPECT_EQ(newNames(), std::vector<std::string>(5, ""));
    EXPECT_EQ(window->runReport().size(), 4u);
}

// A failing file gets one box, with its first cause; the knock-on reports stay in its tooltip and the report. With
// "Show errors in the list only", or its form in the box ticked, a run shows none and its closing box points to the
// list.
TEST_F(AccountTest, OneErrorBoxPerFailingFileOrNoneAtAll) {
    WriteFile(in + "/broken2.pptx", "still not a deck");
    window->queue().Add(in + "/broken2.pptx");
    auto* listOnly = window->findChild<QCheckBox*>("ErrorsInListOnly");
    ASSERT_NE(listOnly, nullptr);
    EXPECT_FALSE(listOnly->isChecked());
    // From the second run on, the fresh file's copy is already there.
    const std::string first = "Done.\r\n1 renamed, 1 already there, 1 without text, 2 failed";
    const std::string counts = "Done.\r\n0 renamed, 2 already there, 1 without text, 2 failed";
    struct Case {
        const char* what;
        std::function<void()> before;
        std::deque<bool> ticks; // the check box of each box shown
        std::size_t boxes;
        std::string closing;
        bool listOnlyAfter;
    } cases[] = {
        {"default", [] {}, {}, 2, first, false},
        {"ticked in the first box", [] {}, {true}, 1, counts + "\r\n2 failed: see the list", true},
        {"remembered for the next run", [] {}, {}, 0, counts + "\r\n2 failed: see the list", true},
        {"the setting turned off", [&] { listOnly->click(); }, {}, 2, counts, false},
        {"the setting turned on", [&] { listOnly->click(); }, {}, 0, counts + "\r\n2 failed: see the list", true},
    };
    for (auto& c : cases) {
        c.before();
        dialogs.asked.clear();
        dialogs.inputs = {"1"};
        dialogs.checks = c.ticks;
        startRun();
        const auto& report = window->runReport();
        ASSERT_EQ(report.size(), 5u) << c.what;
        std::vector<std::string> expected;
        for (std::size_t row : {3u, 4u}) {
            ASSERT_GT(report[row].problems.size(), 1u) << c.what; // knock-on reports that no box shows
            EXPECT_EQ(tooltip(static_cast<int>(row)).find("\n") != std::string::npos, true) << c.what;
            expected.push_back(report[row].source + "\r\n" + report[row].reports().front().messageText());
        }
        expected.resize(c.boxes);
        EXPECT_EQ(dialogs.reports(), expected) << c.what;
        EXPECT_EQ(dialogs.texts("buttonMessage"), std::vector<std::string>{c.closing}) << c.what;
        EXPECT_EQ(listOnly->isChecked(), c.listOnlyAfter) << c.what;
        EXPECT_EQ(store.GetSetting("ErrorsInListOnly", "0"), c.listOnlyAfter ? "1" : "0") << c.what;
    }
    EXPECT_EQ(dialogs.lastCheckBox, "&Don't show error boxes again");
}

TEST_F(AccountTest, PreviewShowsNamesAndAsksBeforeWriting) {
    window->findChild<QCheckBox*>("PreviewNames")->setChecked(true);
    EXPECT_EQ(store.GetSetting("PreviewNames", ""), "1");
    auto before = ListFolder(out);
    std::vector<std::string> atQuestion;
    dialogs.onQuestion = [&](const std::string&) { atQuestion = newNames(); };

    // No: nothing written, the names stay visible, no closing box.
    dialogs.inputs = {"1"};
    dialogs.answers = {Dialogs::Answer::No};
    startRun();
    // The question counts what would happen: the file already there is not copied again.
    EXPECT_EQ(dialogs.texts("question"),
              (std::vector<std::string>{"Copy 1 files into " + out +
                                        "/ under the names shown? (1 is already there, 1 has no text, 1 failed.)"}));
    std::vector<std::string> previewed = {"Fresh.pptx", "(already there)", "(no text)",
                                          "Failed: Not a presentation file"};
    EXPECT_EQ(atQuestion, previewed);
    EXPECT_EQ(newNames(), previewed);
    EXPECT_EQ(ListFolder(out), before);
    EXPECT_TRUE(dialogs.texts("buttonMessage").empty());
    EXPECT_EQ(dialogs.reports().size(), 1u); // the broken file's box, once
    EXPECT_FALSE(window->isBusy());

    // Yes: each name is decided again when its copy is placed. Meanwhile the fresh file changed its title and
    // another file took the name it would have had.
    dialogs.asked.clear();
    dialogs.inputs = {"1"};
    dialogs.answers = {Dialogs::Answer::Yes};
    dialogs.onQuestion = [&](const std::string&) {
        deck("new.pptx", "Renewed");
        WriteFile(out + "/Renewed.pptx", "someone else's");
    };
    startRun();
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Renewed (2).pptx", "(already there)", "(no text)",
                                                    "Failed: Not a presentation file"}));
    EXPECT_EQ(ReadFile(out + "/Renewed (2).pptx"), ReadFile(in + "/new.pptx"));
    EXPECT_FALSE(fs::exists(out + "/Fresh.pptx"));
    EXPECT_EQ(dialogs.texts("buttonMessage"),
              (std::vector<std::string>{"Done.\r\n1 renamed, 1 already there, 1 without text, 1 failed"}));
    // The preview stood (nothing changed since): Start asked again without reading again, and copying raised
    // nothing new.
    EXPECT_TRUE(dialogs.reports().empty());
    EXPECT_EQ(window->runReport().size(), 4u);

    // Stop during a preview: nothing written, no question, the files not reached are accounted as stopped.
    fs::remove(out + "/Renewed (2).pptx");
    before = ListFolder(out);
    dialogs.asked.clear();
    dialogs.inputs = {"1"};
    auto* button = window->findChild<QPushButton*>("StartRenaming");
    auto stop = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString&) {
        if (value == 50)
            button->click();
    });
    click(button);
    QObject::disconnect(stop);
    EXPECT_EQ(ListFolder(out), before);
    EXPECT_TRUE(dialogs.texts("question").empty());
    EXPECT_EQ(dialogs.texts("message"), (std::vector<std::string>{"Stopped after 2 of 4 files."}));
    std::vector<OutcomeKind> kinds;
    for (const auto& o : window->runReport())
        kinds.push_back(o.kind);
    EXPECT_EQ(kinds, (std::vector<OutcomeKind>{OutcomeKind::Planned, OutcomeKind::AlreadyThere, OutcomeKind::Stopped,
                                               OutcomeKind::Stopped}));
    EXPECT_EQ(newNames(), (std::vector<std::string>{"Renewed (2).pptx", "(already there)", "", ""}));
}

TEST_F(RunTest, LettersChoiceReachesTheNames) {
    window->queue().Add(deck("a.pptx", "Ελλάδα"));
    setText("OutputFolder", out);
    auto* letters = window->findChild<QComboBox*>("Letters");
    // Basic: the Greek letters fall to the Windows-1252 filter.
    for (auto [choice, name] : {std::pair{1, "Ελλάδα.pptx"}, {2, "Ellada.pptx"}, {0, "??????.pptx"}}) {
        letters->setCurrentIndex(choice);
        fs::remove_all(out);
        fs::create_directories(out);
        dialogs.inputs = {"1"};
        startRun();
        EXPECT_EQ(ListFolder(out), (std::vector<std::string>{name})) << choice;
    }
}

// An answer that does not fit is said once, not once per file.
TEST_F(RunTest, OutOfRangeAnswersAreReportedOnce) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    window->queue().Add(deck("b.pptx", "Beta"));
    setText("OutputFolder", out);
    // X too large: said once, and nothing is read or written.
    dialogs.inputs = {"3000000000"};
    startRun();
    std::vector<std::string> firstLines;
    for (const auto& r : dialogs.reports())
        firstLines.push_back(r.substr(0, r.find("\r\r")));
    EXPECT_EQ(firstLines,
              (std::vector<std::string>{"Overflow\r\nin Vellumsort2021/08/31.Form1.PushButton2_Click at line 146"}));
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(closings().empty());
    EXPECT_FALSE(window->isBusy());
}

// The pause box: empty is no pause; anything but a number of seconds from 0 to a day is refused once, when Start is
// pressed, naming the box, and the run does not start.
TEST_F(RunTest, PauseIsCheckedBeforeTheRun) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    window->queue().Add(deck("b.pptx", "Beta"));
    setText("OutputFolder", out);
    struct Case {
        const char* pause;
        bool runs;
    } cases[] = {{"", true},    {"  ", true},     {"0", true},    {"soon", false},
                 {"-1", false}, {"86401", false}, {"1e9", false}, {"3000000000", false}};
    for (const auto& c : cases) {
        fs::remove_all(out);
        fs::create_directories(out);
        dialogs.asked.clear();
        setText("Pause", c.pause);
        dialogs.inputs = {"1"};
        bool clockRead = false;
        clock = [&] {
            clockRead = true;
            return 100.0;
        };
        startRun();
        EXPECT_FALSE(clockRead) << c.pause; // no pause between the files
        EXPECT_TRUE(dialogs.reports().empty()) << c.pause;
        EXPECT_FALSE(window->isBusy()) << c.pause;
        if (c.runs) {
            EXPECT_TRUE(dialogs.texts("message").empty()) << c.pause;
            EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Alpha.pptx", "Beta.pptx"})) << c.pause;
            EXPECT_EQ(closings(), (std::vector<std::string>{"Done."})) << c.pause;
            continue;
        }
        EXPECT_EQ(dialogs.texts("message"),
                  (std::vector<std::string>{"The pause in \"Pause Between Each File\" must be a number of seconds from "
                                            "0 to 86400; \"" +
                                            std::string(c.pause) + "\" is not. Leave the box empty for no pause."}))
            << c.pause;
        EXPECT_TRUE(dialogs.texts("input").empty()) << c.pause; // refused before X is asked
        EXPECT_TRUE(fs::is_empty(out)) << c.pause;
        EXPECT_TRUE(closings().empty()) << c.pause;
        dialogs.inputs.clear();
    }
}

TEST_F(RunTest, ClearListRefusedMidRunAndTheRunEndsWithTheQueue) {
    for (int i = 1; i <= 3; ++i)
        window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
    setText("OutputFolder", out);
    dialogs.inputs = {"1"};
    bool pressed = false;
    QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString&) {
        if (value == 33 && !pressed) {
            pressed = true;
            window->clearListClick(); // Clear List does nothing while busy
            EXPECT_EQ(window->queue().Count(), 3);
            window->queue().Clear(); // the queue changes under the run anyway
        }
    });
    startRun();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(dialogs.texts("input").size(), 1u);
    EXPECT_TRUE(dialogs.texts("message").empty());
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
    EXPECT_TRUE(dialogs.reports().empty());
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck1.pptx"}));
}

TEST_F(RunTest, StopEndsTheRunAfterTheCurrentFile) {
    for (int i = 1; i <= 4; ++i)
        window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
    setText("OutputFolder", out);
    setText("Pause", "30");
    auto* button = window->findChild<QPushButton*>("StartRenaming");
    struct Case {
        bool duringPause; // pressed during file 1's pause, or as file 2 comes up (before it is read)
        std::vector<std::string> copies;
        std::string closing;
        double clockBelow; // file 1's pause ends, file 2 gets none; or file 1's pause is cut short
    } cases[] = {{false, {"Deck1.pptx", "Deck2.pptx"}, "Stopped after 2 of 4 files.", 140.0},
                 {true, {"Deck1.pptx"}, "Stopped after 1 of 4 files.", 120.0}};
    for (const auto& c : cases) {
        fs::remove_all(out);
        fs::create_directories(out);
        dialogs.asked.clear();
        dialogs.inputs = {"1"};
        // The pause's clock runs on the run's thread: the press it makes reaches the window as a user's would.
        std::atomic<double> now = 100.0;
        std::atomic<bool> pressed = false;
        clock = [&] {
            now = now + 0.5;
            if (c.duringPause && now > 110 && !pressed.exchange(true))
                QMetaObject::invokeMethod(
                    button, [button] { button->click(); }, Qt::QueuedConnection);
            return now.load();
        };
        std::vector<std::string> captions;
        auto watch = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString& text) {
            if (text.startsWith("File"))
                captions.push_back(button->text().toStdString());
            if (value == 50 && !c.duringPause)
                button->click();
        });
        click(button);
        QObject::disconnect(watch);
        EXPECT_EQ(captions, std::vector<std::string>(c.copies.size(), "Stop &Renaming"));
        EXPECT_EQ(button->text(), "Start &Renaming");
        // The current file's copy is complete, no later file is touched, no working copy is left.
        EXPECT_EQ(ListFolder(out), c.copies);
        EXPECT_LT(now, c.clockBelow);
        EXPECT_EQ(closings(), (std::vector<std::string>{c.closing}));
        EXPECT_EQ(progress.back(), (std::pair<int, std::string>{0, "Progress Bar"}));
        EXPECT_FALSE(window->runInProgress());
        EXPECT_FALSE(window->isBusy());
    }

    // The window stays usable: the next run starts afresh and covers every file.
    clock = [] { return 100.0; };
    dialogs.asked.clear();
    setText("Pause", "0");
    dialogs.inputs = {"1"};
    click(button);
    EXPECT_TRUE(dialogs.texts("message").empty());
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
    EXPECT_EQ(ListFolder(out).size(), 4u);
}

TEST_F(RunTest, CancelAtXOrYAbandonsTheRunSilently) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    setText("OutputFolder", out);
    struct Case {
        RenameMode mode;
        std::deque<std::optional<std::string>> answers;
        std::vector<std::string> prompts;
    } cases[] = {
        {RenameMode::FirstSlide, {std::nullopt}, {"Enter X"}},
        {RenameMode::FirstSlide, {"", std::nullopt}, {"Enter X", "Enter X"}}, // an empty answer is asked again
        {RenameMode::SlideY, {"2", std::nullopt}, {"Enter X", "Enter Y"}},
    };
    for (auto& c : cases) {
        dialogs.asked.clear();
        setMode(c.mode);
        dialogs.inputs = c.answers;
        startRun();
        EXPECT_EQ(dialogs.texts("input"), c.prompts);
        std::vector<std::string> expected;
        if (c.prompts.size() == 2 && c.prompts[1] == "Enter X")
            expected = {"Must be numeric."};
        EXPECT_EQ(dialogs.texts("message"), expected);
        EXPECT_TRUE(closings().empty()); // no "Done."
        EXPECT_TRUE(fs::is_empty(out));
        EXPECT_FALSE(window->runInProgress());
        EXPECT_FALSE(window->isBusy());
        EXPECT_EQ(window->pointer(), MainWindow::Pointer::Arrow);
    }
}

TEST_F(RunTest, FolderAddDuringARunKeepsTheWindowBusy) {
    for (int i = 1; i <= 2; ++i)
        window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
    WriteFile(in + "/extra.ppt", "x");
    setText("OutputFolder", out);
    dialogs.inputs = {"1"};
    bool added = false;
    QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString&) {
        if (value != 50 || added)
            return;
        added = true;
        dialogs.inputs = {"ppt"};
        dialogs.folders = {in};
        window->addFolderClick(); // ends its own hold, not the run's
        EXPECT_TRUE(window->isBusy());
        EXPECT_EQ(window->pointer(), MainWindow::Pointer::Wait);
        int queued = window->queue().Count();
        window->clearListClick();
        window->selectPosition(1);
        window->removeSelectedEntry();
        EXPECT_EQ(window->queue().Count(), queued);
    });
    startRun();
    EXPECT_TRUE(added);
    EXPECT_TRUE(dialogs.texts("message").empty());
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(window->pointer(), MainWindow::Pointer::Arrow);
}

TEST_F(RunTest, PauseLetsEventsRunAndEndsAtMidnight) {
    window->queue().Add(deck("a.pptx", "Alpha"));
    setText("OutputFolder", out);
    setText("Pause", "5");
    std::vector<double> ticks = {86398.0, 86399.0, 86399.9, 3.0};
    std::size_t next = 0;
    clock = [&] { return ticks[std::min(next++, ticks.size() - 1)]; };
    dialogs.inputs = {"1"};
    startRun();
    EXPECT_EQ(next, 4u); // the wait crossing midnight ended there instead of waiting for five seconds
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
}

TEST_F(RunTest, AddFilesFromTheDialog) {
    dialogs.files = {{}, {"/data//one.pptx"}, {"/data/x//a.ppt", "/data/x//b.odp"}};
    window->addFilesClick();
    EXPECT_EQ(window->queue().Count(), 0);
    window->addFilesClick();
    window->addFilesClick();
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/data//one.pptx", "/data/x/a.ppt", "/data/x/b.odp"}));
    EXPECT_EQ(dialogs.filtersSeen,
              (std::vector<std::string>{"Presentations (*.p* *.odp *.otp *.fodp)", "All Files (*)"}));
    EXPECT_EQ(dialogs.asked[0].title, "Add File(s) - Hold Ctrl to select multiple files");
}

TEST_F(RunTest, AddFolderAsksExtensionAndFolderAndQueuesInWalkOrder) {
    fs::create_directories(in + "/sub");
    for (const char* f : {"top.ppt", "sub/b.pptx", "sub/~b.pptx", "sub/.hidden.ppt", "notes.txt"})
        WriteFile(in + "/" + f, "x");
    WriteFile(in + "/sub/.readonly.ppt", "x");
    ::chmod((in + "/sub/.readonly.ppt").c_str(), 0444);

    dialogs.inputs = {""}; // cancelled: nothing stored
    window->addFolderClick();
    EXPECT_EQ(store.GetSetting("Extension", "absent"), "absent");
    dialogs.inputs = {"doc"};
    dialogs.folders = {""}; // picker cancelled: the extension stays stored
    window->addFolderClick();
    EXPECT_EQ(store.GetSetting("Extension", ""), "doc");
    EXPECT_EQ(store.GetSetting("LastFolder", "absent"), "absent");

    dialogs.inputs = {"ppt"};
    dialogs.folders = {in};
    window->addFolderClick();
    EXPECT_EQ(dialogs.lastPreset, "doc");
    EXPECT_EQ(dialogs.texts("input").back(), "Enter file extension to load:\r\r(* for all files, txt for all txt "
                                             "files, doc for all doc files, etc.)");
    EXPECT_EQ(store.GetSetting("LastFolder", ""), in);
    EXPECT_EQ(window->queue().Items(),
              (std::vector<std::string>{in + "/top.ppt", in + "/sub/.readonly.ppt", in + "/sub/b.pptx"}));
    EXPECT_EQ(window->pointer(), MainWindow::Pointer::Arrow);
    dialogs.inputs = {"ppt"};
    dialogs.folders = {in};
    window->addFolderClick();
    EXPECT_EQ(dialogs.lastInitialFolder, in);
    EXPECT_EQ(window->queue().Count(), 6); // the same folder twice queues its files twice
}

TEST_F(RunTest, DropsQueueFilesAndWalkFolders) {
    fs::create_directories(in + "/F/G");
    WriteFile(in + "/F/one.ppt", "x");
    WriteFile(in + "/F/G/two.txt", "x");
    window->show();
    auto* view = window->findChild<QTreeView*>("QueueList");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(in + "/~lock.pptx")),
                   QUrl::fromLocalFile(QString::fromStdString(in + "/F"))});
    QMimeData text;
    text.setText("just words");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted()); // no file list: the pointer shows no-drop
    QDragEnterEvent accepted(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(window->queue().Items(),
              (std::vector<std::string>{in + "/~lock.pptx", in + "/F/one.ppt", in + "/F/G/two.txt"}));
    EXPECT_EQ(window->pointer(), MainWindow::Pointer::Arrow);
}

TEST_F(RunTest, RemoveAndReorderInTheList) {
    for (const char* p : {"/a", "/b", "/c"})
        window->queue().Add(p);
    auto* view = window->findChild<QTreeView*>("QueueList");
    view->resize(view->size()); // lay out rows
    QApplication::processEvents();
    QRect row2 = view->visualRect(view->model()->index(1, 0));
    QRect row1 = view->visualRect(view->model()->index(0, 0));
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, row2.center(), Qt::LeftButton);
    EXPECT_EQ(window->queueController().draggedPosition(), 2);
    EXPECT_FALSE(window->hasDragCursor()); // no drag.ico beside the program: the default pointer
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseButtonRelease, row2.center(), Qt::NoButton);
    std::filesystem::copy_file(std::string(DECKWRIGHT_RESOURCES) + "/drag.ico", dir.path() + "/drag.ico");
    mouse(QEvent::MouseButtonPress, row2.center(), Qt::LeftButton);
    EXPECT_TRUE(window->hasDragCursor());
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
    mouse(QEvent::MouseMove, row1.center(), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, row1.center(), Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/b", "/a", "/c"}));
    EXPECT_EQ(window->selectedPosition(), 1);

    // Busy: Delete, double-click and Clear List do nothing.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    {
        BusyState::Hold busy(window->busyState());
        QApplication::sendEvent(view, &del);
        window->clearListClick();
        EXPECT_EQ(window->queue().Count(), 3);
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(view, &other);
    EXPECT_EQ(window->queue().Count(), 3);
    QApplication::sendEvent(view, &del);
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/a", "/c"}));
    window->clearListClick();
    EXPECT_EQ(window->queue().Count(), 0);
}

TEST_F(RunTest, DeleteAfterADragThatScrolledRemovesTheMovedEntry) {
    for (int i = 1; i <= 40; ++i)
        window->queue().Add("/f" + std::to_string(i));
    auto* view = window->findChild<QTreeView*>("QueueList");
    window->show();
    QApplication::processEvents();
    // The last row that is wholly visible, and the one above it.
    int last = 0;
    while (view->viewport()->rect().contains(view->visualRect(view->model()->index(last + 1, 0))))
        ++last;
    ASSERT_GT(last, 2);
    QPoint from = view->visualRect(view->model()->index(last - 1, 0)).center();
    QPoint to = view->visualRect(view->model()->index(last, 0)).center();
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // Low on the screen, where a move scrolls the list down by one row.
        QPointF global(at.x(), 400);
        QMouseEvent e(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    };
    std::string moved = window->queue().Item(last);
    // The entry is selected by a click first, then pressed again and dragged one row down.
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, from, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    ASSERT_EQ(window->queue().Item(last + 1), moved);
    ASSERT_NE(view->indexAt(to).row(), last); // the list scrolled under the pointer
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(window->selectedPosition(), last + 1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &del);
    EXPECT_EQ(window->queue().Count(), 39);
    EXPECT_FALSE(window->queue().Contains(moved));
}

TEST_F(RunTest, ClosingMidRunLeavesNoPartialFiles) {
    for (int i = 1; i <= 3; ++i)
        window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
    setText("OutputFolder", out);
    dialogs.inputs = {"1"};
    QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString&) {
        if (value == 66)
            window->close();
    });
    click(window->findChild<QPushButton*>("StartRenaming"));
    // Closed as file 2 came up: file 1's copy is complete, file 2 was never started, no working copy is left.
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck1.pptx"}));
    EXPECT_TRUE(dialogs.texts("message").empty()); // no "Done." after closing
    EXPECT_TRUE(closings().empty());
}

// What the window pushes during a run: a new mode applies from the next file on; a new output folder does not
// move the copies of a run under way, nor those a preview's question promised.
TEST_F(RunTest, ChoicesDuringARun) {
    for (int i = 1; i <= 3; ++i)
        window->queue().Add(deck("d" + std::to_string(i) + ".pptx", "Deck" + std::to_string(i)));
    std::string elsewhere = dir.path() + "/elsewhere";
    fs::create_directories(elsewhere);
    setText("OutputFolder", out);
    auto during = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int, const QString& text) {
        if (text.startsWith("File 2 of 3")) {
            setMode(RenameMode::Slide2);
            setText("OutputFolder", elsewhere);
        }
    });
    dialogs.inputs = {"3"};
    startRun();
    QObject::disconnect(during);
    EXPECT_EQ(ListFolder(out),
              (std::vector<std::string>{"Deck1.pptx", "Slide two Deck2.pptx", "Slide two Deck3.pptx"}));
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // After a preview's Yes, the copies land where the question said, whatever the folder box says meanwhile.
    fs::remove_all(out);
    fs::create_directories(out);
    setMode(RenameMode::FirstSlide);
    setText("OutputFolder", out);
    window->findChild<QCheckBox*>("PreviewNames")->setChecked(true);
    dialogs.asked.clear();
    dialogs.inputs = {"1"};
    dialogs.answers = {Dialogs::Answer::Yes};
    dialogs.onQuestion = [&](const std::string&) { setText("OutputFolder", elsewhere); };
    startRun();
    EXPECT_EQ(dialogs.texts("question"),
              (std::vector<std::string>{"Copy 3 files into " + out + " under the names shown?"}));
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Deck1.pptx", "Deck2.pptx", "Deck3.pptx"}));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(dialogs.texts("openFolder"), std::vector<std::string>{}); // OK, not Open Folder
    EXPECT_EQ(closings(), (std::vector<std::string>{"Done."}));
}

// The reading options and the title mode, as the window hands them to the run.
TEST_F(RunTest, ReadingOptionsAndTitleModeReachTheNames) {
    PptxSpec table;
    table.slides = {TableFrame({{"Budget", "2026"}})};
    WritePptx(in + "/table.pptx", table);
    window->queue().Add(in + "/table.pptx");
    setText("OutputFolder", out);
    struct Case {
        RenameMode mode;
        const char* option; // checked for this run, none when empty
        std::vector<std::string> names;
    } cases[] = {
        {RenameMode::FirstSlide, "", {}},
        {RenameMode::FirstSlide, "LookInside", {"Budget 2026.pptx"}},
        {RenameMode::Title, "", {}},
        {RenameMode::Title, "LookFurther", {"Budget 2026.pptx"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(out);
        fs::create_directories(out);
        setMode(c.mode);
        for (const char* option : {"LookInside", "LookFurther"})
            window->findChild<QCheckBox*>(option)->setChecked(std::string(option) == c.option);
        dialogs.inputs = {"5"};
        startRun();
        EXPECT_EQ(ListFolder(out), c.names) << static_cast<int>(c.mode) << " " << c.option;
    }
    EXPECT_EQ(store.GetSetting("LookFurther", "?"), "1");
    EXPECT_EQ(store.GetSetting("LookInside", "?"), "0");
}

// A queue past 32,767 entries is renamed like any other: no "Overflow", the run goes from the first file.
TEST_F(RunTest, ManyThousandFilesAreNoOverflow) {
    std::string missing = in + "/gone.pptx";
    for (int i = 0; i < 32770; ++i)
        window->queue().Add(missing);
    setText("OutputFolder", out);
    auto* button = window->findChild<QPushButton*>("StartRenaming");
    auto stop = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int, const QString& text) {
        if (text.startsWith("File 2 of 32770"))
            button->click();
    });
    dialogs.inputs = {"1"};
    dialogs.checks = {true};
    startRun();
    QObject::disconnect(stop);
    for (const auto& r : dialogs.reports())
        EXPECT_EQ(r.find("Overflow"), std::string::npos) << r;
    EXPECT_EQ(closings(), (std::vector<std::string>{"Stopped after 2 of 32770 files."}));
    EXPECT_EQ(window->runReport().size(), 32770u);
}

// Only a left press inside the list drags an entry; a right press and its menu, a move with no button held, a lost
// focus or Escape never reorder the queue.
TEST_F(RunTest, OnlyALeftPressDragsAnEntry) {
    for (const char* p : {"/a", "/b", "/c"})
        window->queue().Add(p);
    auto* view = window->findChild<QTreeView*>("QueueList");
    view->resize(view->size());
    QApplication::processEvents();
    QRect row1 = view->visualRect(view->model()->index(0, 0));
    QRect row3 = view->visualRect(view->model()->index(2, 0));
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    };
    const std::vector<std::string> order{"/a", "/b", "/c"};
    // Right press (its release goes to the menu, which the list never sees), then hover over other rows.
    mouse(QEvent::MouseButtonPress, row1.center(), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, row3.center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->queue().Items(), order);
    // A left press whose release went elsewhere: the next move without the button ends the drag.
    mouse(QEvent::MouseButtonPress, row1.center(), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, row3.center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->queue().Items(), order);
    // Escape and a lost focus end a drag in progress.
    mouse(QEvent::MouseButtonPress, row1.center(), Qt::LeftButton, Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    mouse(QEvent::MouseMove, row3.center(), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->queue().Items(), order);
    mouse(QEvent::MouseButtonPress, row1.center(), Qt::LeftButton, Qt::LeftButton);
    QFocusEvent away(QEvent::FocusOut);
    QApplication::sendEvent(view, &away);
    mouse(QEvent::MouseMove, row3.center(), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->queue().Items(), order);
    mouse(QEvent::MouseButtonRelease, row3.center(), Qt::LeftButton, Qt::NoButton);
    // A real left drag still moves the entry.
    mouse(QEvent::MouseButtonPress, row1.center(), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, row3.center(), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, row3.center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(window->queue().Items(), order);
}

// The entries the list's menu shows when it is opened by the event, each with its mnemonic; empty when none opened.
std::vector<std::string> MenuOpenedBy(QWidget* target, QEvent& event) {
    std::vector<std::string> entries;
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                entries.push_back(a->text().toStdString());
            menu->close();
        }
    });
    QApplication::sendEvent(target, &event);
    QApplication::processEvents(); // the check runs here when no menu opened
    return entries;
}

// Shift and Ctrl clicks select several rows, which Delete removes together without moving any; Shift+F10 and the
// Menu key open the list's menu.
TEST_F(RunTest, SeveralRowsGoAtOnceAndMenuKeysOpenTheMenu) {
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"})
        window->queue().Add(p);
    auto* view = window->findChild<QTreeView*>("QueueList");
    window->show();
    QApplication::processEvents();
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QApplication::sendEvent(view->viewport(), &e);
        }
    };
    click(0, Qt::NoModifier);
    click(1, Qt::ShiftModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e"}));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &del);
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/c", "/e"}));

    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    std::vector<std::string> entries = MenuOpenedBy(view, shiftF10);
    EXPECT_FALSE(entries.empty());
    EXPECT_EQ(MenuOpenedBy(view, menuKey), entries);
    EXPECT_TRUE(MenuOpenedBy(view, f10).empty());
    // Every entry has a mnemonic of its own.
    std::set<QKeySequence> keys;
    for (const auto& e : entries) {
        QKeySequence key = QKeySequence::mnemonic(QString::fromStdString(e));
        EXPECT_FALSE(key.isEmpty()) << e;
        EXPECT_TRUE(keys.insert(key).second) << e;
    }
}

// A header click sorts the list by that column in natural order, a second reverses it, a third brings back the
// queue's order; the queue itself, which decides who gets "(2)", never changes, and rows picked in a sorted list are
// the entries removed.
TEST_F(RunTest, HeaderClicksSortTheListNotTheQueue) {
    const std::vector<std::string> queued{"/x/d10.pptx", "/x/d2.pptx", "/x/D1.pptx", "/x/b.pptx"};
    for (const auto& p : queued)
        window->queue().Add(p);
    auto* view = window->findChild<QTreeView*>("QueueList");
    window->show();
    QApplication::processEvents();
    auto shown = [&] {
        std::vector<std::string> rows;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            rows.push_back(view->model()->index(r, 0).data().toString().toStdString());
        return rows;
    };
    auto clickHeader = [&](int section) {
        QPoint at(view->header()->sectionViewportPosition(section) + 10, view->header()->height() / 2);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, view->header()->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->header()->viewport(), &e);
        }
    };
    const std::vector<std::string> natural{"/x/b.pptx", "/x/D1.pptx", "/x/d2.pptx", "/x/d10.pptx"};
    const std::vector<std::vector<std::string>> afterClicks{
        natural, {natural.rbegin(), natural.rend()}, queued, natural};
    for (const auto& expected : afterClicks) {
        clickHeader(0);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(window->queue().Items(), queued);
    }
    // Sorted: a drag moves nothing; Delete removes the row picked, wherever it stands in the queue.
    QPoint first = view->visualRect(view->model()->index(0, 0)).center();
    QPoint last = view->visualRect(view->model()->index(3, 0)).center();
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, first, Qt::LeftButton);
    mouse(QEvent::MouseMove, last, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, last, Qt::NoButton);
    EXPECT_EQ(window->queue().Items(), queued);
    mouse(QEvent::MouseButtonPress, first, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, first, Qt::NoButton);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &del);
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{"/x/d10.pptx", "/x/d2.pptx", "/x/D1.pptx"}));
}

// The list's menu: the selected entry's folder, its copy in the file manager (and a box naming the folder when the
// desktop cannot show it), the rows a run finished, the selected rows.
TEST_F(AccountTest, ListMenuOpensShowsAndRemoves) {
    auto* button = window->findChild<QPushButton*>("StartRenaming");
    auto stop = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int value, const QString&) {
        if (value == 50)
            button->click();
    });
    dialogs.inputs = {"1"};
    click(button);
    QObject::disconnect(stop);
    ASSERT_EQ(newNames(), (std::vector<std::string>{"Fresh.pptx", "(already there)", "", ""}));
    auto* view = window->findChild<QueueView*>("QueueList");
    auto action = [&](const char* name) { return window->findChild<QAction*>(name); };
    struct Case {
        int row;
        const char* action;
        bool desktopCan;
        std::vector<std::string> asked; // kind and text of what the desktop was asked, then any box
    } cases[] = {
        {1, "ShowCopy", true, {"showFile", out + "/Fresh.pptx"}},
        {1,
         "ShowCopy",
         false,
         {"showFile", out + "/Fresh.pptx", "message",
          "The folder " + out + "/ could not be opened: no file manager answered."}},
        {2, "ShowCopy", true, {"showFile", out + "/Twin.pptx"}},
        {1, "OpenContainingFolder", true, {"openFolder", in + "/"}},
        {3,
         "OpenContainingFolder",
         false,
         {"openFolder", in + "/", "message", "The folder " + in + "/ could not be opened: no file manager answered."}},
    };
    for (const auto& c : cases) {
        dialogs.asked.clear();
        dialogs.opened = {c.desktopCan};
        window->selectPosition(c.row);
        emit view->menuAboutToShow();
        ASSERT_TRUE(action(c.action)->isEnabled()) << c.action << c.row;
        action(c.action)->trigger();
        std::vector<std::string> asked;
        for (const auto& a : dialogs.asked)
            asked.insert(asked.end(), {a.kind, a.text});
        EXPECT_EQ(asked, c.asked) << c.action << c.row;
    }
    // No copy to show for a file the run did not reach; nothing to remove while a run holds the list.
    window->selectPosition(3);
    emit view->menuAboutToShow();
    EXPECT_FALSE(action("ShowCopy")->isEnabled());
    {
        BusyState::Hold busy(window->busyState());
        emit view->menuAboutToShow();
        EXPECT_FALSE(action("RemoveFinished")->isEnabled());
        EXPECT_FALSE(action("RemoveSelected")->isEnabled());
    }
    emit view->menuAboutToShow();
    EXPECT_TRUE(action("RemoveFinished")->isEnabled());
    action("RemoveFinished")->trigger();
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{in + "/empty.pptx", in + "/broken.pptx"}));
    window->selectPosition(2);
    action("RemoveSelected")->trigger();
    EXPECT_EQ(window->queue().Items(), (std::vector<std::string>{in + "/empty.pptx"}));
}

// During a run the list keeps the file in hand in sight, unless the user scrolled away; the line under the list
// counts the queue, names the file in hand, then gives the run's counts.
TEST_F(RunTest, ListFollowsTheFileInHandAndTheStatusLineCounts) {
    auto* status = window->findChild<QLabel*>("QueueStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "0 files queued");
    window->queue().Add(in + "/gone00.pptx");
    EXPECT_EQ(status->text(), "1 file queued");
    for (int i = 1; i < 80; ++i)
        window->queue().Add(in + "/gone" + std::to_string(i) + ".pptx");
    EXPECT_EQ(status->text(), "80 files queued");
    window->findChild<QCheckBox*>("ErrorsInListOnly")->setChecked(true);
    setText("OutputFolder", out);
    auto* view = window->findChild<QTreeView*>("QueueList");
    window->show();
    QApplication::processEvents();
    auto inSight = [&](int position) {
        return view->viewport()->rect().intersects(view->visualRect(view->model()->index(position - 1, 0)));
    };
    struct Case {
        int scrollAwayAt; // the user scrolls to the top as this file comes up; 0: never
        bool lastInSight, firstInSight;
    } cases[] = {{0, true, false}, {40, false, true}};
    for (const auto& c : cases) {
        view->scrollToTop();
        std::vector<std::string> lines;
        int inSightAtSixty = -1;
        auto watch = QObject::connect(window.get(), &MainWindow::progressChanged, [&](int, const QString& text) {
            if (text.startsWith("File 60 of"))
                inSightAtSixty = inSight(60);
            if (c.scrollAwayAt && text.startsWith(QString("File %1 of").arg(c.scrollAwayAt)))
                view->verticalScrollBar()->setValue(0);
            if (text.startsWith("File 2 of")) {
                lines.push_back(status->text().toStdString());
                // A screen reader reads the progress bar's line as its value.
                QAccessibleInterface* bar =
                    QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("Progress"));
                lines.push_back(bar ? bar->text(QAccessible::Value).toStdString() : "no interface");
            }
        });
        dialogs.inputs = {"1"};
        startRun();
        QObject::disconnect(watch);
        EXPECT_EQ(lines, (std::vector<std::string>{"File 2 of 80", "File 2 of 80: gone1.pptx"}));
        EXPECT_EQ(inSightAtSixty, c.scrollAwayAt ? 0 : 1);
        EXPECT_EQ(inSight(80), c.lastInSight);
        EXPECT_EQ(inSight(1), c.firstInSight);
        EXPECT_EQ(status->text(), "0 renamed, 0 already there, 0 without text, 80 failed");
        EXPECT_TRUE(dialogs.reports().empty());
    }
}
