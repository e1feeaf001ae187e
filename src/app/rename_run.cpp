// The rename run: the numbered steps of Start Renaming, the worker that renames one file, the pause and the stop.
#include "app/rename_run.h"

#include "engine/numeric.h"
#include "engine/paths.h"
#include "engine/rename_file.h"
#include "engine/text_rules.h"

#include <QEventLoop>
#include <QThread>

#include <cmath>
#include <thread>

namespace deckwright {

// Error boxes of a run: each names the file it is about and offers to show no more until the run ends.
class RenameRun::ReportBox : public ReportSink {
public:
    explicit ReportBox(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void report(const ErrorReport& r) override {
        if (m_quiet)
            return;
        std::string text = m_file.empty() ? r.messageText() : m_file + "\r\n" + r.messageText();
        m_quiet = m_dialogs.messageWithCheckBox("Application Error", text, Dialogs::Icon::Warning, kDontShowMore);
    }
    void startRun() {
        m_quiet = false;
        m_file.clear();
    }
    void setFile(const std::string& path) { m_file = path; }

private:
    Dialogs& m_dialogs;
    std::string m_file;
    bool m_quiet = false;
};

RenameRun::RenameRun(Environment env, QObject* parent)
    : QObject(parent), m_env(std::move(env)), m_reportBox(std::make_unique<ReportBox>(*m_env.dialogs)) {}

RenameRun::~RenameRun() = default;

void RenameRun::requestStop() {
    if (m_working)
        m_stopRequested = true;
}

void RenameRun::setWorking(bool working) {
    if (m_working == working)
        return;
    m_working = working;
    emit workingChanged(working);
}

bool RenameRun::warnIfPresentationAppOpen() {
    if (!m_env.presentationAppRunning || !m_env.presentationAppRunning())
        return false;
    std::string text = "PowerPoint may be open. It is recommended that you close PowerPoint first.\r"
                       "Use Ctrl+Alt+Del > Task Manager > POWERPNT.EXE if necessary.\r\n\r\n"
                       "Would you like to proceed anyway?";
    return m_env.dialogs->question(m_env.appTitle(), text) == Dialogs::Answer::No;
}

std::optional<std::string> RenameRun::askNumber(const std::string& prompt, const std::string& title, StepGuard& guard,
                                                int first) {
    std::optional<std::string> answer;
    bool asked = false;
    auto ask = [&] {
        guard.step(first, [&] {
            answer = m_env.dialogs->input(prompt, title, "1");
            asked = true;
        });
    };
    ask();
    // Cancel abandons the run; only a typed answer that is not a number asks again.
    while (!asked || (answer && !IsNumericText(*answer))) {
        if (asked)
            guard.step(first + 4,
                       [&] { m_env.dialogs->message(m_env.appTitle(), "Must be numeric.", Dialogs::Icon::None); });
        asked = false;
        ask();
    }
    return answer;
}

void RenameRun::pauseSeconds(int seconds) {
    double t0 = m_env.secondsSinceMidnight();
    for (;;) {
        double now = m_env.secondsSinceMidnight();
        if (now - t0 >= seconds || now < t0) // a wait that crosses midnight ends there
            return;
        m_env.pumpEvents();
        if (m_stopRequested)
            return;
        QThread::msleep(10);
    }
}

void RenameRun::renameOne(const std::string& path, int x, int y) {
    RenameEnvironment env;
    std::string mode = m_env.modeText();
    env.modeText = [mode] { return mode; };
    env.appFactory = m_env.appFactory;
    std::string out = m_env.outputFolder();
    ReportList reports;
    env.sink = &reports;
    QEventLoop wait;
    std::thread worker([&] {
        RenameFile(path, out, x, y, env);
        QMetaObject::invokeMethod(
            &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec();
    worker.join();
    if (m_env.closing())
        throw Cancelled{};
    reports.replayTo(*m_reportBox);
}

void RenameRun::pressed() {
    if (m_inProgress) {
        requestStop(); // 100: during a run the button stops it
        return;
    }
    m_reportBox->startRun();
    StepGuard guard(location::kPushButton2, *m_reportBox);
    guard.step(102, [&] { m_inProgress = true; });
    struct EndRun {
        RenameRun& run;
        ~EndRun() {
            run.m_inProgress = false;
            run.m_stopRequested = false;
            run.setWorking(false);
        }
    } endRun{*this};

    bool go = false;
    guard.step(104, [&] {
        if (m_env.queue->Count() == 0)
            m_env.dialogs->message(m_env.appTitle(), "No files added.", Dialogs::Icon::None);
        else
            go = true;
    });
    if (!go)
        return;
    go = false;
    guard.step(106, [&] {
        std::string out = m_env.outputFolder();
        if (!FolderExists(out)) {
            m_env.dialogs->message(m_env.appTitle(), "Folder does not exist. Please select another folder.",
                                   Dialogs::Icon::None);
        } else {
            go = true;
            RemoveStaleWorkingCopies(out); // left by a run that was killed; a live run's copies stay locked
        }
    });
    if (!go)
        return;
    bool abandon = false;
    guard.step(108, [&] { abandon = warnIfPresentationAppOpen(); });
    if (abandon)
        return;
    std::optional<BusyState::Hold> busy;
    guard.step(110, [&] { busy.emplace(*m_env.busy); });
    std::optional<std::string> xAnswer = askNumber("Enter X", "Input X", guard, 112);
    if (!xAnswer)
        return; // cancelled: nothing is renamed and nothing more is said
    std::optional<std::string> yAnswer;
    bool askY = false;
    guard.step(120, [&] { askY = m_env.modeIndex() == static_cast<int>(RenameMode::SlideY); });
    if (askY) {
        yAnswer = askNumber("Enter Y", "Input Y", guard, 122);
        if (!yAnswer)
            return;
    }

    int count = 0;
    int done = 0;
    guard.step(130, [&] {
        count = m_env.queue->Count();
        if (count > 32767)
            throw StepFailure("Overflow");
        setWorking(true);
        for (int i = 1; i <= count; ++i) {
            // Entries may have been removed meanwhile: the run ends with the queue.
            if (m_stopRequested || i > m_env.queue->Count())
                break;
            std::string path;
            guard.step(132, [&] { path = m_env.queue->Item(i); });
            m_reportBox->setFile(path);
            guard.step(136, [&] {
                emit progressChanged(static_cast<int>(std::floor(100.0 * i / count)),
                                     QString::fromStdString("File " + std::to_string(i) + " of " +
                                                            std::to_string(count) + ": " + FileNameOf(path)));
            });
            guard.step(138, [&] { m_env.pumpEvents(); });
            if (!yAnswer) {
                guard.step(146, [&] {
                    auto x = ToInt32(*xAnswer);
                    if (!x)
                        throw StepFailure("Overflow");
                    renameOne(path, *x, 0);
                });
            } else {
                guard.step(148, [&] {
                    auto x = ToInt32(*xAnswer), y = ToInt32(*yAnswer);
                    if (!x || !y)
                        throw StepFailure("Overflow");
                    renameOne(path, *x, *y);
                });
            }
            done = i;
            if (!m_stopRequested)
                guard.step(150, [&] {
                    std::string pause = m_env.pauseText();
                    auto seconds = ToInt16(pause);
                    if (!seconds)
                        throw StepFailure(IsNumericText(pause) ? "Overflow" : "Type mismatch");
                    pauseSeconds(*seconds);
                });
            m_reportBox->setFile({});
            // 152: the busy pointer stays while the run holds the window busy.
        }
    });
    setWorking(false);
    guard.step(156, [&] { busy.reset(); });
    guard.step(160, [&] { emit progressChanged(0, "Progress Bar"); });
    std::string closing = m_stopRequested
                              ? "Stopped after " + std::to_string(done) + " of " + std::to_string(count) + " files."
                              : std::string("Done.");
    guard.step(162, [&] { m_env.dialogs->message(m_env.appTitle(), closing, Dialogs::Icon::None); });
}

} // namespace deckwright
