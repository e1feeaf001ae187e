// The rename run: the guarded steps of Start Renaming, the files handed one at a time to the worker, the preview,
// the pause, the stop and the closing account.
#include "app/rename_run.h"

#include "app/failure_texts.h"
#include "app/handler_locations.h"
#include "base/numeric.h"
#include "base/paths.h"
#include "engine/name_pattern.h"
#include "front/rename_mode_texts.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>

namespace deckwright {

namespace {

// The choices that may change between files: the mode, the letters and the reading options.
void TakeChoices(RunOptions& options, const RenameRun::Choices& choices) {
    options.mode = choices.mode;
    options.letters = choices.letters;
    options.lookInside = choices.lookInside;
    options.lookFurther = choices.lookFurther;
}

std::string StoppedText(int done, int total) {
    return QCoreApplication::translate("RenameRun", "Stopped after %1 of %2 files.").arg(done).arg(total).toStdString();
}

std::string Tr(const char* text) {
    return RenameRun::tr(text).toStdString();
}

} // namespace

// Error boxes of a run. A file gets at most one, with its first cause and its name; the check box turns boxes off
// for good. The run's own steps (an answer out of range) always get theirs: no row of the list shows them.
class RenameRun::ReportBox : public ReportSink {
public:
    explicit ReportBox(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void report(const ErrorReport& r) override { m_dialogs.message(Title(), r.messageText(), Dialogs::Icon::Warning); }
    // Shows a file's first cause unless boxes are off; false when no box showed.
    bool showFileCause(const std::string& file, const ErrorReport& cause) {
        if (m_quiet)
            return false;
        if (m_dialogs.messageWithCheckBox(Title(), file + "\r\n" + cause.messageText(), Dialogs::Icon::Warning,
                                          tr(kDontShowMore).toStdString())) {
            m_quiet = true;
            if (onTurnedOff)
                onTurnedOff();
        }
        return true;
    }
    void setQuiet(bool quiet) { m_quiet = quiet; }
    std::function<void()> onTurnedOff;

private:
    static std::string Title() { return QCoreApplication::translate("RenameRun", "Application Error").toStdString(); }
    Dialogs& m_dialogs;
    bool m_quiet = false;
};

RenameRun::RenameRun(Environment env, QObject* parent)
    : QObject(parent), m_env(std::move(env)), m_reportBox(std::make_unique<ReportBox>(*m_env.dialogs)),
      m_worker(std::make_unique<Worker>()) {
    m_reportBox->onTurnedOff = [this] { emit errorBoxesTurnedOff(); };
}

std::optional<int> RenameRun::PauseSeconds(const std::string& text) {
    if (QString::fromStdString(text).trimmed().isEmpty())
        return 0;
    auto seconds = ToInt32(text);
    if (!seconds || *seconds < 0 || *seconds > kMaxPauseSeconds)
        return std::nullopt;
    return *seconds;
}

QString RenameRun::TallyText(const RunTally& tally) {
    return tr("%1 renamed, %2 already there, %3 without text, %4 failed")
        .arg(tally.renamed)
        .arg(tally.alreadyThere)
        .arg(tally.noText)
        .arg(tally.failed);
}

std::optional<RunTally> RenameRun::lastTally() const {
    if (!m_session)
        return std::nullopt;
    return m_session->tally();
}

RenameRun::~RenameRun() {
    // The file in hand gives up at once; the worker's thread ends before the session it works on goes.
    if (m_session)
        m_session->cancel();
    m_worker.reset();
}

void RenameRun::setChoices(const Choices& choices) {
    m_choices = choices;
    if (!m_session || !m_working)
        return;
    RunOptions next = m_session->options();
    TakeChoices(next, choices);
    // A pause being typed may be no number for a moment: it is then no pause, and said nothing of.
    next.pauseSeconds = PauseSeconds(choices.pauseText).value_or(0);
    m_session->update(next);
}

void RenameRun::requestStop() {
    if (m_working && m_session)
        m_session->requestStop();
}

void RenameRun::cancel() {
    m_closing = true;
    if (m_session)
        m_session->cancel();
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
    std::string text = Tr("PowerPoint may be open. It is recommended that you close PowerPoint first.\r"
                          "Use Ctrl+Alt+Del > Task Manager > POWERPNT.EXE if necessary.\r\n\r\n"
                          "Would you like to proceed anyway?");
    return m_env.dialogs->question(m_appTitle, text) == Dialogs::Answer::No;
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
                       [&] { m_env.dialogs->message(m_appTitle, Tr("Must be numeric."), Dialogs::Icon::None); });
        asked = false;
        ask();
    }
    return answer;
}

void RenameRun::pressed() {
    if (m_inProgress) {
        requestStop(); // during a run the button stops it
        return;
    }
    m_reportBox->setQuiet(m_choices.errorsInListOnly);
    m_unboxedFailures = 0;
    StepGuard guard(location::kStartRenamingClick, *m_reportBox);
    m_inProgress = true;
    m_closing = false;
    // Every way out before the files start ends the run here; once they start, endRun() does.
    bool filesStarted = false;
    struct EndUnlessStarted {
        RenameRun& run;
        bool& started;
        ~EndUnlessStarted() {
            if (!started) {
                run.m_busy.reset();
                run.m_inProgress = false;
            }
        }
    } endUnlessStarted{*this, filesStarted};

    const Choices choices = m_choices; // the run's own, whatever the window does meanwhile
    bool go = false;
    guard.step(104, [&] {
        if (m_env.queue->Count() == 0)
            m_env.dialogs->message(m_appTitle, Tr("No files added."), Dialogs::Icon::None);
        else
            go = true;
    });
    if (!go)
        return;
    go = false;
    guard.step(106, [&] {
        if (!FolderExists(choices.outputFolder))
            m_env.dialogs->message(m_appTitle, Tr("Folder does not exist. Please select another folder."),
                                   Dialogs::Icon::None);
        else
            go = true;
    });
    if (!go)
        return;
    // A pause that is no number of seconds is refused before anything is asked or read.
    const std::optional<int> pause = PauseSeconds(choices.pauseText);
    if (!pause) {
        m_env.dialogs->message(m_appTitle,
                               tr("The pause in \"Pause Between Each File\" must be a number of seconds from 0 to "
                                  "%1; \"%2\" is not. Leave the box empty for no pause.")
                                   .arg(kMaxPauseSeconds)
                                   .arg(QString::fromStdString(choices.pauseText))
                                   .toStdString(),
                               Dialogs::Icon::Warning);
        return;
    }
    // So is a name pattern with a token it does not know.
    if (auto pattern = ParseNamePattern(choices.pattern); !pattern) {
        m_env.dialogs->message(m_appTitle,
                               tr("The name pattern cannot be used: %1")
                                   .arg(QString::fromStdString(pattern.failure().description))
                                   .toStdString(),
                               Dialogs::Icon::Warning);
        return;
    }
    bool abandon = false;
    guard.step(108, [&] { abandon = warnIfPresentationAppOpen(); });
    if (abandon)
        return;
    guard.step(110, [&] { m_busy = std::make_unique<BusyState::Hold>(*m_env.busy); });

    // X and Y are read once, when asked: an answer out of range is said once and ends the run.
    RunOptions options;
    std::optional<std::string> x = askNumber(Tr("Enter X"), Tr("Input X"), guard, 112);
    if (!x)
        return; // cancelled: nothing is renamed and nothing more is said
    if (choices.mode == RenameMode::SlideY) {
        std::optional<std::string> y = askNumber(Tr("Enter Y"), Tr("Input Y"), guard, 122);
        if (!y)
            return;
        auto slide = ToInt32(*y);
        if (!slide) {
            guard.fail(148, "Overflow");
            return;
        }
        options.slide = *slide;
    }
    auto words = ToInt32(*x);
    if (!words) {
        guard.fail(choices.mode == RenameMode::SlideY ? 148 : 146, "Overflow");
        return;
    }
    options.words = *words;
    options.outputFolder = choices.outputFolder;
    TakeChoices(options, choices);
    options.pauseSeconds = *pause;
    options.pattern = choices.pattern;
    options.keepTree = choices.keepTree;

    // The queue takes any number of files; so does the run.
    int count = m_env.queue->Count();
    SessionEnvironment environment;
    environment.appFactory = m_env.appFactory;
    environment.secondsSinceMidnight = m_env.secondsSinceMidnight;
    m_session = std::make_unique<RenameSession>(options, environment);
    m_modeName = kRenameModeTexts[static_cast<std::size_t>(options.mode)];
    m_journal.reset();
    m_startedAt = QDateTime::currentDateTime();
    filesStarted = true;

    // A preview that still stands, made with the same X and Y, is asked about again as the user left it.
    auto naming = [](RunOptions o) {
        o.pauseSeconds = 0;
        return o;
    };
    if (choices.previewNames && m_preview && !m_previewStale && static_cast<int>(m_preview->rows().size()) == count &&
        naming(m_preview->options()) == naming(options))
        return askToCopyPreview();
    if (choices.previewNames) {
        if (m_preview)
            m_stalePreview = std::move(m_preview);
        m_preview = std::make_unique<PreviewPlan>(options);
        m_previewStale = false;
    } else {
        m_preview.reset();
    }
    m_report.clear();
    emit started();
    emit reportChanged();
    startPhase(choices.previewNames ? Phase::Preview : Phase::Rename, count, {});
}

QueuedFile RenameRun::queuedFile(int position) const {
    QueuedFile file(m_env.queue->Item(position));
    file.number = static_cast<std::size_t>(position);
    file.queueSize = static_cast<std::size_t>(m_env.queue->Count());
    file.addedFolder = m_env.queue->AddedFolder(position);
    return file;
}

void RenameRun::markPreviewStale() {
    if (!m_preview || m_previewStale)
        return;
    m_previewStale = true;
    emit previewWentStale();
}

void RenameRun::setTicked(int position, bool ticked) {
    // The preview follows the ticks even when it no longer stands: a fresh one takes them from the list anyway.
    if (!m_preview || m_working || position < 1 || position > static_cast<int>(m_preview->rows().size()))
        return;
    m_preview->setTicked(static_cast<std::size_t>(position - 1), ticked);
    if (preview()) {
        reportPreview();
        emit previewChanged();
    }
}

void RenameRun::setTypedName(int position, std::optional<std::string> name) {
    if (!preview() || position < 1 || position > static_cast<int>(m_preview->rows().size()))
        return;
    m_preview->setTypedName(static_cast<std::size_t>(position - 1), std::move(name));
    reportPreview();
    emit previewChanged();
}

void RenameRun::reportPreview() {
    m_report.clear();
    for (const auto& row : m_preview->rows())
        m_report.push_back(row.outcome);
    emit reportChanged();
}

void RenameRun::journal(const FileOutcome& outcome) {
    // The journal gives its failure once; the copies go on without it.
    auto tell = [this](const Status& status) {
        if (!status)
            m_env.dialogs->message(m_appTitle,
                                   tr("%1\r\nThe copies go on, but this run cannot be undone.")
                                       .arg(QString::fromStdString(status.error()))
                                       .toStdString(),
                                   Dialogs::Icon::Warning);
        return status.ok();
    };
    if (!m_journal) {
        m_journal = std::make_unique<RunJournal>();
        std::string folder = m_env.runsFolder.empty() ? DefaultRunsFolder() : m_env.runsFolder;
        if (!tell(m_journal->start(folder, std::chrono::system_clock::now(),
                                   {m_session->options().outputFolder, m_modeName})))
            return;
    }
    tell(m_journal->record(outcome));
}

void RenameRun::safely(const std::function<void()>& step) {
    // Called from the event loop: nothing may escape into Qt. A dialog that failed ends the run quietly.
    try {
        step();
    } catch (...) {
        if (m_inProgress) {
            m_closing = true;
            endRun(std::nullopt, false);
        }
    }
}

void RenameRun::startPhase(Phase phase, int total, std::vector<Item> items) {
    m_phase = phase;
    m_total = total;
    m_index = 0;
    m_items = std::move(items);
    m_reached.clear();
    m_outcomes.clear();
    setWorking(true);
    nextFile();
}

void RenameRun::nextFile() {
    if (m_closing || m_session->stopRequested())
        return phaseEnded(true);
    const int i = m_index + 1;
    if (i > m_total)
        return phaseEnded(false);
    Item item;
    bool ticked = true; // the rows a preview planned were ticked
    if (!m_items.empty()) {
        item = m_items[static_cast<std::size_t>(i - 1)];
    } else {
        // Entries may have been removed meanwhile: the run ends with the queue.
        if (i > m_env.queue->Count())
            return phaseEnded(false);
        item.position = i;
        item.file = queuedFile(i);
        ticked = !m_env.ticked || m_env.ticked(i);
    }
    m_index = i;
    QString text = tr("File %1 of %2: %3").arg(i).arg(m_total).arg(QString::fromStdString(FileNameOf(item.file.path)));
    emit fileStarted(item.position, i, m_total);
    emit progressChanged(static_cast<int>(std::floor(100.0 * i / m_total)), text);
    // The file shown is the file in hand: a stop pressed now ends the run after it. A close does not wait for it.
    if (m_closing) {
        m_index = i - 1;
        return phaseEnded(true);
    }
    RenameSession* session = m_session.get();
    const QueuedFile file = item.file;
    if (m_phase == Phase::Preview) {
        // Read to be planned here: the plan is the preview's, which the user may change afterwards.
        m_worker->run(
            this,
            [session, file] {
                return std::make_shared<PreparedRename>(session->prepare(file, RenameSession::Action::Preview));
            },
            [this, item, ticked](std::shared_ptr<PreparedRename> read) {
                safely([&] {
                    m_preview->add(item.file, std::move(*read), ticked);
                    fileFinished(item, m_preview->rows().back().outcome);
                });
            });
        return;
    }
    m_worker->run(
        this,
        [session, file, ticked] {
            return ticked ? session->run(file, RenameSession::Action::Copy) : session->skip(file.path);
        },
        [this, item](FileOutcome outcome) { safely([&] { fileFinished(item, std::move(outcome)); }); });
}

void RenameRun::fileFinished(const Item& item, FileOutcome outcome) {
    m_reached.push_back(item);
    m_outcomes.push_back(outcome);
    emit fileDone(item.position, outcome);
    if (m_phase != Phase::Preview && outcome.kind != OutcomeKind::Stopped)
        journal(outcome);
    // One box per file, its first cause: what followed from it is in the tooltip and the report. A file read again
    // unchanged raises what its preview already showed; that is not told twice.
    if (!m_closing && !outcome.problems.empty() && (!item.previewed || item.previewed->problems != outcome.problems)) {
        ErrorReport cause = outcome.reports().front();
        cause.description = FailureText(outcome.problems.front().failure).toStdString();
        // A name the output folder's file system refuses: the letters choice is what mends it.
        if (outcome.problems.front().failure.kind == FailureKind::NameRefused)
            cause.description += "\r\n" + Tr(kLettersHint);
        if (!m_reportBox->showFileCause(item.file.path, cause) && outcome.kind == OutcomeKind::Failed)
            ++m_unboxedFailures;
    }
    if (m_phase == Phase::Preview || m_closing || m_session->stopRequested())
        return nextFile();
    RenameSession* session = m_session.get();
    m_worker->run(
        this,
        [session] {
            session->pauseBetweenFiles();
            return true;
        },
        [this](bool) { safely([this] { nextFile(); }); });
}

void RenameRun::phaseEnded(bool stopped) {
    const int done = static_cast<int>(m_outcomes.size());
    if (m_phase == Phase::CopyPreviewed) {
        for (std::size_t k = 0; k < m_copyRows.size(); ++k)
            m_report[m_copyRows[k]] =
                k < m_outcomes.size() ? m_outcomes[k] : m_session->notReached(m_items[k].file.path);
        m_preview.reset(); // its names are now what the copies got
        return endRun(stopped ? StoppedText(done, m_total) : Tr("Done."), true);
    }
    m_report = m_outcomes;
    if (stopped || m_closing) {
        for (int i = done + 1; i <= std::min(m_total, m_env.queue->Count()); ++i)
            m_report.push_back(m_session->notReached(m_env.queue->Item(i)));
        if (m_phase == Phase::Preview)
            m_preview.reset(); // a preview of part of the queue cannot be copied
        return endRun(StoppedText(done, m_total), m_phase == Phase::Rename);
    }
    if (m_phase == Phase::Rename)
        return endRun(Tr("Done."), true);
    if (m_previewStale) { // an option changed while the files were being read
        m_preview.reset();
        return endRun(Tr("The options changed during the preview: press Start for a fresh one."), false);
    }
    // The names the user typed in an earlier preview of these files stay where the words still give the same name.
    if (m_stalePreview) {
        m_preview->carryOver(*m_stalePreview);
        m_stalePreview.reset();
        emit previewChanged();
    }
    askToCopyPreview();
}

namespace {

// "1 is already there" / "2 are already there": English needs its forms before any translation is loaded.
QString Counted(int n, const char* one, const char* many) {
    return RenameRun::tr(n == 1 ? one : many, "", n);
}

} // namespace

void RenameRun::askToCopyPreview() {
    setWorking(false);
    reportPreview();
    const PreviewPlan::Counts counts = m_preview->counts();
    // What else the preview found, each with its English forms for one and for more.
    struct Other {
        int count;
        const char *one, *many;
    } const kinds[] = {
        {counts.alreadyThere, QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n is already there"),
         QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n are already there")},
        {counts.noText, QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n has no text"),
         QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n have no text")},
        {counts.failed, QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n failed"),
         QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n failed")},
        {counts.skipped, QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n is left out"),
         QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n are left out")},
        {counts.numbered, QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n gets a number to keep names apart"),
         QT_TRANSLATE_NOOP("deckwright::RenameRun", "%n get a number to keep names apart")},
    };
    QStringList others;
    for (const Other& other : kinds)
        if (other.count > 0)
            others << Counted(other.count, other.one, other.many);
    const QString folder = QString::fromStdString(m_session->options().outputFolder);
    if (counts.toCopy == 0) {
        // Nothing would be written: no question.
        QString text = others.isEmpty() ? tr("Nothing to copy.") : tr("Nothing to copy: %1.").arg(others.join(", "));
        return endRun(text.toStdString(), false);
    }
    QString question = tr("Copy %1 files into %2 under the names shown?").arg(counts.toCopy).arg(folder);
    if (!others.isEmpty())
        question += " (" + others.join(", ") + ".)";
    if (m_env.dialogs->question(m_appTitle, question.toStdString()) == Dialogs::Answer::No)
        return endRun(std::nullopt, false); // the rows stay planned: the preview stands for ticks and typed names

    // Each name is decided again when its copy is placed; the rows not copied keep what the preview found.
    std::vector<Item> toCopy;
    m_copyRows.clear();
    for (std::size_t r = 0; r < m_preview->rows().size(); ++r) {
        const PreviewPlan::Row& row = m_preview->rows()[r];
        if (row.outcome.kind == OutcomeKind::Planned) {
            Item item{static_cast<int>(r) + 1, row.file, row.outcome};
            toCopy.push_back(std::move(item));
            m_copyRows.push_back(r);
        } else {
            m_session->keep(row.outcome);
            journal(row.outcome);
        }
    }
    int total = static_cast<int>(toCopy.size());
    startPhase(Phase::CopyPreviewed, total, std::move(toCopy));
}

std::string RenameRun::closingText(const std::string& closing) const {
    const RunTally& tally = m_session->tally();
    QString text = QString::fromStdString(closing) + "\r\n" + TallyText(tally);
    // Failures no box showed: the list holds their causes.
    if (m_unboxedFailures > 0 && tally.failed > 0)
        text += "\r\n" + tr("%n failed: see the list", "", tally.failed);
    return text.toStdString();
}

void RenameRun::endRun(const std::optional<std::string>& closing, bool withAccount) {
    setWorking(false);
    if (m_journal)
        (void)m_journal->finish(std::chrono::system_clock::now()); // a failure here only loses the end line
    emit reportChanged();
    m_busy.reset();
    emit progressChanged(0, tr("Progress Bar"));
    if (closing && !m_closing) {
        StepGuard guard(location::kStartRenamingClick, *m_reportBox);
        guard.step(162, [&] {
            std::string folder = m_session->options().outputFolder;
            if (!withAccount)
                m_env.dialogs->message(m_appTitle, *closing, Dialogs::Icon::None);
            else if (m_env.dialogs->messageWithButton(m_appTitle, closingText(*closing), Tr("Open Folder")) &&
                     !m_env.dialogs->openFolder(folder))
                m_env.dialogs->message(m_appTitle, FolderNotOpenedText(folder), Dialogs::Icon::Warning);
        });
    }
    m_inProgress = false;
    emit finished();
}

} // namespace deckwright
