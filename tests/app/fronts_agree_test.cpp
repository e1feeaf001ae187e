// The window and the command line run the same session: one table of files gives both the same outcomes, the
// same kinds of failure and the same tally, a stop included.
#include "app/main_window.h"
#include "cli/cli.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "support/ppt_fixtures.h"
#include "test_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <sstream>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

struct Seen {
    std::string outcome; // as the report names it
    std::string kind;    // the first problem's kind; empty when none
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.outcome << "/" << s.kind;
}

// A stream buffer that tells each complete line as it is written, on the writing thread. It has no buffer of its
// own, so every character reaches overflow().
class LineWatch : public std::streambuf {
public:
    explicit LineWatch(std::function<void(int lines)> onLine) : m_onLine(std::move(onLine)) {}
    const std::string& str() const { return m_text; }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof())
            return 0;
        m_text += static_cast<char>(c);
        if (c == '\n')
            m_onLine(++m_lines);
        return c;
    }

private:
    std::function<void(int)> m_onLine;
    std::string m_text;
    int m_lines = 0;
};

class FrontsAgree : public ::testing::Test {
protected:
    void SetUp() override {
        in = dir.path() + "/in";
        fs::create_directories(in);
        auto deck = [&](const std::string& name, const std::string& title) {
            PptxSpec s;
            s.slides = {TextShape({title})};
            WritePptx(in + "/" + name, s);
            return in + "/" + name;
        };
        files.push_back(deck("fresh.pptx", "Fresh"));
        files.push_back(deck("twin.pptx", "Twin"));
        PptxSpec empty;
        empty.slides = {TextShape({""})};
        WritePptx(in + "/empty.pptx", empty);
        files.push_back(in + "/empty.pptx");
        WriteFile(in + "/notes.pptx", "plain text");
        files.push_back(in + "/notes.pptx");
        auto broken = PptxEntries(empty);
        for (auto& e : broken)
            if (e.name == "ppt/presentation.xml")
                e.data = "<p:presentation xmlns:p=\"" + std::string(kPmlNs) + "\"><p:sldIdLst>";
        WriteZip(in + "/broken.pptx", broken);
        files.push_back(in + "/broken.pptx");
        WriteFile(in + "/locked.ppt",
                  CfbImage({{"EncryptionInfo", std::string(200, 'i')}, {"EncryptedPackage", "p"}}).bytes());
        files.push_back(in + "/locked.ppt");
        WriteFile(in + "/old.ppt", CfbImage({{"PP40", std::string(700, 'p')}}).bytes());
        files.push_back(in + "/old.ppt");
        files.push_back(deck("late1.pptx", "Late"));
        files.push_back(deck("late2.pptx", "Later"));
    }

    // A fresh output folder holding the twin's copy already.
    std::string outputFolder(const std::string& name) {
        std::string out = dir.path() + "/" + name;
        fs::create_directories(out);
        fs::copy_file(in + "/twin.pptx", out + "/Twin.pptx");
        return out;
    }

    // The command line, stopped as if by Ctrl+C once `stopAfter` files are accounted for (0: never).
    std::pair<std::vector<Seen>, std::string> viaCli(int stopAfter) {
        std::string out = outputFolder("cli");
        CancelToken interrupt;
        LineWatch watch([&](int lines) {
            if (lines == stopAfter)
                interrupt.cancel();
        });
        std::ostream lines(&watch);
        std::ostringstream err;
        std::vector<std::string> args{"--json", "--jobs", "1", "--out", out};
        args.insert(args.end(), files.begin(), files.end());
        runCli(args, lines, err, interrupt);
        std::vector<Seen> seen;
        std::istringstream all(watch.str());
        for (std::string line; std::getline(all, line);) {
            auto j = nlohmann::json::parse(line);
            seen.push_back({j["outcome"], j["reports"].empty() ? "" : j["reports"][0]["kind"]});
        }
        std::string summary = err.str();
        summary = summary.substr(summary.rfind('\n', summary.size() - 2) + 1);
        return {seen, summary.substr(0, summary.size() - 1)};
    }

    // The window, its Stop pressed as file `stopAt` comes up (0: never).
    std::pair<std::vector<Seen>, std::string> viaWindow(int stopAt) {
        std::string out = outputFolder("window");
        ScriptedDialogs dialogs;
        MemorySettingsStore store;
        store.SaveSetting("Snapshot", "none");
        store.SaveSetting("Text2", "0");
        MainWindow window(TestEnvironment(dialogs, store, dir.path()));
        EXPECT_TRUE(window.formLoad());
        window.findChild<QLineEdit*>("OutputFolder")->setText(QString::fromStdString(out));
        for (const auto& f : files)
            window.queue().Add(f);
        auto* button = window.findChild<QPushButton*>("StartRenaming");
        QObject::connect(&window, &MainWindow::progressChanged, [&](int, const QString& text) {
            if (stopAt && text.startsWith(QString("File %1 of").arg(stopAt)))
                button->click();
        });
        dialogs.inputs = {"1"};
        dialogs.checks = {true}; // one error box is enough
        button->click();
        while (window.runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::vector<Seen> seen;
        for (const auto& o : window.runReport())
            seen.push_back({std::string(OutcomeName(o.kind)),
                            o.problems.empty() ? "" : std::string(FailureKindName(o.problems[0].failure.kind))});
        auto boxes = dialogs.texts("buttonMessage");
        EXPECT_EQ(boxes.size(), 1u);
        std::string closing = boxes.empty() ? "" : boxes.back();
        // The counts: the line under "Done." or "Stopped after ...".
        std::string counts = closing.substr(closing.find("\r\n") + 2);
        return {seen, counts.substr(0, counts.find("\r\n"))};
    }

    TempDir dir;
    std::string in;
    std::vector<std::string> files;
};

// What the first seven files of the table become, in either front end.
const std::vector<Seen> kFirstSeven = {
    {"renamed", ""},       {"already-there", ""},   {"no-text", ""},       {"failed", "not-a-presentation"},
    {"failed", "damaged"}, {"failed", "encrypted"}, {"failed", "too-old"},
};

std::vector<Seen> FirstSevenThen(const Seen& last) {
    std::vector<Seen> all = kFirstSeven;
    all.insert(all.end(), 2, last);
    return all;
}

} // namespace

TEST_F(FrontsAgree, SameOutcomesKindsAndTally) {
    auto [cli, cliTally] = viaCli(0);
    auto [window, windowTally] = viaWindow(0);
    EXPECT_EQ(cli, FirstSevenThen({"renamed", ""}));
    EXPECT_EQ(window, cli);
    EXPECT_EQ(cliTally, "3 renamed, 1 already there, 1 without text, 4 failed");
    EXPECT_EQ(windowTally, cliTally);
}

TEST_F(FrontsAgree, AStopLeavesTheSameFilesUnreached) {
    // Seven files done, the last two never reached: stopped in both.
    auto [cli, cliTally] = viaCli(7);
    auto [window, windowTally] = viaWindow(7);
    EXPECT_EQ(cli, FirstSevenThen({"stopped", ""}));
    EXPECT_EQ(window, cli);
    EXPECT_EQ(cliTally, "1 renamed, 1 already there, 1 without text, 4 failed");
    EXPECT_EQ(windowTally, cliTally);
    EXPECT_FALSE(fs::exists(dir.path() + "/cli/Late.pptx"));
    EXPECT_FALSE(fs::exists(dir.path() + "/window/Late.pptx"));
}
