// The window with a private settings store, scripted dialogs and decks of its own, for tests of runs.
#pragma once

#include "app/main_window.h"
#include "engine/run_options.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace deckwright::test {

// Each test gets its own temporary folder with "in" and "out" inside it, and a window wired to the
// scripted dialogs and the in-memory store. A derived fixture that sets up more must call this
// SetUp.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths are set before the window is made because the desktop folder lambda and deck()
        // read them.
        out = dir.path() + "/out";
        in = dir.path() + "/in";
        std::filesystem::create_directories(out);
        std::filesystem::create_directories(in);
        WindowEnvironment e;
        e.dialogs = &dialogs;
        e.settings = &store;
        e.programFolder = dir.path();
        e.random = [] { return 0.5; };
        // The lambda calls the clock member each time it is asked, so a test can reassign clock
        // later to move the window's time.
        e.secondsSinceMidnight = [this] { return clock(); };
        e.desktopFolder = [this] { return out + "/"; };
        e.documentsFolder = [this] { return dir.path() + "/Documents"; };
        window = std::make_unique<MainWindow>(e);
        // These settings are saved after the window is built but before formLoad, so formLoad
        // reads them.
        store.SaveSetting("Snapshot", "none");
        store.SaveSetting("Text2", "0");
        // If formLoad fails, the ASSERT ends SetUp here and the progress signal below is never
        // connected.
        ASSERT_TRUE(window->formLoad());
        // Every progress update is kept in order as a value and text pair.
        QObject::connect(window.get(), &MainWindow::progressChanged,
                         [this](int value, const QString& text) { progress.emplace_back(value, text.toStdString()); });
    }
    // The "New Name" cells, top to bottom.
    std::vector<std::string> newNames() const {
        // This local out hides the member folder path of the same name.
        std::vector<std::string> out;
        auto* model = window->findChild<QTreeView*>("QueueList")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out.push_back(model->index(r, 1).data().toString().toStdString());
        return out;
    }
    std::string tooltip(int row) const {
        auto* model = window->findChild<QTreeView*>("QueueList")->model();
        return model->index(row, 1).data(Qt::ToolTipRole).toString().toStdString();
    }
    std::string deck(const std::string& name, const std::string& title) {
        PptxSpec s;
        s.slides = {TextShape({title}), TextShape({"Slide two " + title})};
        WritePptx(in + "/" + name, s);
        return in + "/" + name;
    }
    // The run works on its own thread: the test waits, letting the window's events run, until it has ended.
    void waitForRun() {
        // Each call blocks until an event arrives or 50 ms pass, so the loop checks runInProgress
        // again without spinning; a run that never ends keeps the test here.
        while (window->runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    void startRun() {
        // If the click starts no run, for example because a dialog refuses it, runInProgress is
        // already false and the wait returns at once.
        window->startRenamingClick();
        waitForRun();
    }
    void click(QPushButton* button) {
        button->click();
        waitForRun();
    }
    void setMode(RenameMode mode) {
        // The combo index is the enum's value, so the combo's item order must match RenameMode's
        // order.
        window->findChild<QComboBox*>("RenameMode")->setCurrentIndex(static_cast<int>(mode));
    }
    void setText(const char* box, const std::string& text) {
        window->findChild<QLineEdit*>(box)->setText(QString::fromStdString(text));
    }
    // The first line of every closing box ("Done." or "Stopped after ..."), in order.
    std::vector<std::string> closings() const {
        std::vector<std::string> out;
        for (const auto& t : dialogs.texts("buttonMessage"))
            out.push_back(t.substr(0, t.find("\r\n")));
        return out;
    }

    TempDir dir;
    std::string out, in;
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    // Seconds since midnight, 100 by default.
    std::function<double()> clock = [] { return 100.0; };
    std::unique_ptr<MainWindow> window;
    std::vector<std::pair<int, std::string>> progress;
};

} // namespace deckwright::test
