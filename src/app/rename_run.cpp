// The rename run: the numbered steps of Start Renaming, the preview, the worker that reads or renames one file,
// the pause, the stop and the closing account.
#include "app/rename_run.h"

#include "app/handler_locations.h"

#include "base/numeric.h"
#include "base/paths.h"
#include "engine/rename_file.h"
#include "engine/text_rules.h"

#include <QEventLoop>
#include <QThread>

#include <cmath>
#include <thread>

namespace deckwright {

namespace {

bool GotName(const FileOutcome& o) {
    return o.kind == OutcomeKind::Renamed || o.kind == OutcomeKind::AlreadyThere;
}

FileOutcome StoppedOutcome(const std::string& path) {
    FileOutcome o;
    o.source = path;
    o.kind = OutcomeKind::Stopped;
    return o;
}

std::string Summary(const std::vector<FileOutcome>& report) {
    int counts[5] = {};
    for (const auto& o : report)
        ++counts[static_cast<int>(o.kind)];
    auto n = [&](OutcomeKind k) { return std::to_string(counts[static_cast<int>(k)]); };
    return n(OutcomeKind::Renamed) + " renamed, " + n(OutcomeKind::AlreadyThere) + " already there, " +
           n(OutcomeKind::NoText) + " without text, " + n(OutcomeKind::Failed) + " failed";
}

std::string StoppedText(int done, int total) {
    return "Stopped after " + std::to_string(done) + " of " + std::to_string(total) + " files.";
}

} // namespace

// Error boxes of a run: each names the file it is about and offers to show no more until the run ends. The
// reports of a step are kept so the file's outcome can carry them.
class RenameRun::ReportBox : public ReportSink {
public:
    explicit ReportBox(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void report(const ErrorReport& r) override {
        m_recent.push_back(r);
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
    std::vector<ErrorReport> takeRecent() { return std::exchange(m_recent, {}); }

private:
    Dialogs& m_dialogs;
    std::string m_file;
    bool m_quiet = false;
    std::vector<ErrorReport> m_recent;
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

FileOutcome RenameRun::renameOne(const std::string& path, int x, int y, Phase phase, const FileOutcome* previewed) {
    RenameEnvironment env;
    std::string mode = m_env.modeText();
    env.modeText = [mode] { return mode; };
    env.appFactory = m_env.appFactory;
    env.keepLetters = m_env.keepLetters && m_env.keepLetters();
    std::string out = m_env.outputFolder();
    FileOutcome outcome;
    QEventLoop wait;
    std::thread worker([&] {
        if (phase == Phase::Preview) {
            // Nothing is written: the name is planned against the disk and the names given out so far.
            env.placements = &m_previewPlacements;
            PreparedRename job = PrepareRename(path, out, x, y, env, false);
            outcome = FinishRename(job, env, &m_planned);
        } else {
            env.placements = &m_placements;
            outcome = RenameFile(path, out, x, y, env);
        }
        QMetaObject::invokeMethod(
            &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec();
    worker.join();
    if (m_env.closing())
        throw Cancelled{};
    // A file read again unchanged raises what its preview already showed; that is not told twice.
    if (!previewed || previewed->reports != outcome.reports)
        for (const auto& r : outcome.reports)
            m_reportBox->report(r);
    m_reportBox->takeRecent();
    return outcome;
}

int RenameRun::workThrough(StepGuard& guard, Phase phase, const Answers& answers, int total,
                           const std::vector<Item>& items, std::vector<Item>& reached,
                           std::vector<FileOutcome>& outcomes) {
    int done = 0;
    for (int i = 1; i <= total; ++i) {
        Item item;
        if (!items.empty()) {
            item = items[static_cast<std::size_t>(i - 1)];
        } else {
            // Entries may have been removed meanwhile: the run ends with the queue.
            if (i > m_env.queue->Count())
                break;
            item.position = i;
        }
        if (m_stopRequested)
            break;
        if (items.empty())
            guard.step(132, [&] { item.path = m_env.queue->Item(i); });
        m_reportBox->setFile(item.path);
        guard.step(136, [&] {
            std::string text =
                "File " + std::to_string(i) + " of " + std::to_string(total) + ": " + FileNameOf(item.path);
            emit progressChanged(static_cast<int>(std::floor(100.0 * i / total)), QString::fromStdString(text));
        });
        guard.step(138, [&] { m_env.pumpEvents(); });

        FileOutcome outcome;
        bool got = false;
        m_reportBox->takeRecent();
        guard.step(answers.y ? 148 : 146, [&] {
            auto x = ToInt32(answers.x);
            auto y = answers.y ? ToInt32(*answers.y) : std::optional<std::int32_t>(0);
            if (!x || !y)
                throw StepFailure("Overflow");
            outcome = renameOne(item.path, *x, *y, phase, item.previewed);
            got = true;
        });
        if (!got) {
            outcome.source = item.path;
            outcome.kind = OutcomeKind::Failed;
            outcome.reports = m_reportBox->takeRecent();
        }
        reached.push_back(item);
        outcomes.push_back(outcome);
        emit fileDone(item.position, outcome);
        done = i;
        if (phase == Phase::Rename && !m_stopRequested)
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
    return done;
}

void RenameRun::showClosingBox(const std::string& firstLine) {
    std::string text = firstLine + "\r\n" + Summary(m_report);
    if (m_env.dialogs->messageWithButton(m_env.appTitle(), text, "Open Folder"))
        m_env.dialogs->openFolder(m_env.outputFolder());
}

void RenameRun::pressed() {
    if (m_inProgress) {
        requestStop(); // 100: during a run the button stops it
        return;
    }
    m_reportBox->startRun();
    StepGuard guard(location::kStartRenamingClick, *m_reportBox);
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
    Answers answers;
    std::optional<std::string> x = askNumber("Enter X", "Input X", guard, 112);
    if (!x)
        return; // cancelled: nothing is renamed and nothing more is said
    answers.x = *x;
    bool askY = false;
    guard.step(120, [&] { askY = m_env.modeIndex() == static_cast<int>(RenameMode::SlideY); });
    if (askY) {
        answers.y = askNumber("Enter Y", "Input Y", guard, 122);
        if (!answers.y)
            return;
    }

    // What the closing box says first; none after a preview that copied nothing.
    std::optional<std::string> closing = "Done.";
    bool withAccount = true;
    guard.step(130, [&] {
        int count = m_env.queue->Count();
        if (count > 32767)
            throw StepFailure("Overflow");
        m_report.clear();
        m_planned.clear();
        m_previewPlacements = {};
        m_placements = {};
        emit started();
        emit reportChanged();
        bool preview = m_env.previewNames && m_env.previewNames();
        std::vector<Item> reached;
        setWorking(true);
        int done = workThrough(guard, preview ? Phase::Preview : Phase::Rename, answers, count, {}, reached, m_report);
        bool stopped = m_stopRequested;
        for (int i = done + 1; stopped && i <= std::min(count, m_env.queue->Count()); ++i)
            m_report.push_back(StoppedOutcome(m_env.queue->Item(i)));
        if (stopped) {
            closing = StoppedText(done, count);
            withAccount = !preview;
            return;
        }
        if (!preview)
            return;

        // Ask before anything is written; each name is decided again when its copy is placed.
        std::vector<Item> toCopy;
        std::vector<std::size_t> rows;
        for (std::size_t r = 0; r < m_report.size(); ++r)
            if (GotName(m_report[r])) {
                toCopy.push_back({reached[r].position, reached[r].path, &m_report[r]});
                rows.push_back(r);
            }
        setWorking(false);
        closing.reset();
        if (toCopy.empty())
            return;
        std::string question =
            "Copy " + std::to_string(toCopy.size()) + " files into " + m_env.outputFolder() + " under the names shown?";
        if (m_env.dialogs->question(m_env.appTitle(), question) == Dialogs::Answer::No)
            return;
        setWorking(true);
        std::vector<Item> copied;
        std::vector<FileOutcome> outcomes;
        int total = static_cast<int>(toCopy.size());
        int copiedCount = workThrough(guard, Phase::Rename, answers, total, toCopy, copied, outcomes);
        std::vector<FileOutcome> report = m_report;
        for (std::size_t k = 0; k < toCopy.size(); ++k)
            report[rows[k]] = k < outcomes.size() ? outcomes[k] : StoppedOutcome(toCopy[k].path);
        m_report = std::move(report);
        closing = m_stopRequested ? StoppedText(copiedCount, total) : std::string("Done.");
    });
    setWorking(false);
    emit reportChanged();
    guard.step(156, [&] { busy.reset(); });
    guard.step(160, [&] { emit progressChanged(0, "Progress Bar"); });
    if (closing)
        guard.step(162, [&] {
            if (withAccount)
                showClosingBox(*closing);
            else
                m_env.dialogs->message(m_env.appTitle(), *closing, Dialogs::Icon::None);
        });
}

} // namespace deckwright
