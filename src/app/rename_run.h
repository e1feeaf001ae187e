// Start Renaming: the run over the queue with its questions, preview, progress, pause, stop and busy hold. The
// files are read and copied by a RenameSession on one worker thread, one at a time; their outcomes come back to
// the interface thread, which shows them and hands the worker the next file.
#pragma once

#include "app/busy_state.h"
#include "app/dialogs.h"
#include "app/worker.h"
#include "engine/error_report.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"
#include "engine/preview_plan.h"
#include "engine/rename_session.h"
#include "engine/run_journal.h"
#include "queue/file_queue.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deckwright {

class RenameRun : public QObject {
    Q_OBJECT
public:
    // What the run needs from the window besides its choices.
    struct Environment {
        Dialogs* dialogs = nullptr;
        FileQueue* queue = nullptr;
        BusyState* busy = nullptr;
        // Opens the presentations; empty: the built-in readers.
        PresentationAppFactory appFactory;
        std::function<bool()> presentationAppRunning;
        // The pause's clock: seconds since midnight (empty: the time of day).
        std::function<double()> secondsSinceMidnight;
        // Whether the entry at a queue position is ticked (empty: every entry is): an unticked one is skipped.
        std::function<bool(int position)> ticked;
        // Where the runs' journals are kept (empty: the user's state folder).
        std::string runsFolder;
    };
    // The window's choices, pushed whenever one of them changes.
    struct Choices {
        RenameMode mode = RenameMode::FirstSlide;
        std::string outputFolder;
        std::string pauseText;
        Letters letters = Letters::Basic;
        bool lookInside = false;
        bool lookFurther = false;
        bool previewNames = false;
        // No error boxes: failures show only in the list, its tooltips and the report.
        bool errorsInListOnly = false;
        std::string pattern = "{text}";
        bool keepTree = false;
    };

    explicit RenameRun(Environment env, QObject* parent = nullptr);
    ~RenameRun() override;

    // During a run, a new mode, letters choice or pause applies from the next file on; the output folder and the
    // preview stay as the run started.
    void setChoices(const Choices& choices);
    void setAppTitle(std::string title) { m_appTitle = std::move(title); }

    // The Start Renaming button: starts a run, or asks the run under way to stop after its current file.
    void pressed();
    // True from the press until the run has ended (questions and closing box included).
    bool inProgress() const { return m_inProgress; }
    // True while files are being read or copied, when the button reads "Stop Renaming".
    bool working() const { return m_working; }
    void requestStop();
    // The window is closing: the file in hand gives up at once and the run ends without a closing box.
    void cancel();
    // The account of the last run (or preview): one outcome per queued file, in queue order.
    const std::vector<FileOutcome>& report() const { return m_report; }
    // When the last run started (its report's name holds it).
    const QDateTime& startedAt() const { return m_startedAt; }
    // The counts of the last run; empty before the first.
    std::optional<RunTally> lastTally() const;

    // The preview that stands (its rows are the queue's entries in order), or null: none was made, or something
    // that can change a name changed since. Its names can be ticked and typed until it is copied or goes stale.
    const PreviewPlan* preview() const { return m_previewStale || m_working ? nullptr : m_preview.get(); }
    // A change that can change a name: the preview no longer stands; Start makes a fresh one, which keeps the
    // names typed for rows whose words still give the same name.
    void markPreviewStale();
    // The user ticked or unticked the entry at a queue position, or typed its name (nullopt: its words again).
    void setTicked(int position, bool ticked);
    void setTypedName(int position, std::optional<std::string> name);

    static constexpr const char* kDontShowMore = QT_TR_NOOP("&Don't show error boxes again");
    static constexpr const char* kLettersHint = QT_TR_NOOP(
        "Choose \"Spell in plain Latin letters\" in the letters list of the Options to give names it accepts.");
    // The longest pause between files: a day.
    static constexpr int kMaxPauseSeconds = 86400;
    // The pause a box holds: empty is none; nullopt when it is no whole number of seconds from 0 to a day.
    static std::optional<int> PauseSeconds(const std::string& text);
    // The counts of a run as its closing box and the status line give them.
    static QString TallyText(const RunTally& tally);

signals:
    // The progress bar's value and line of text.
    void progressChanged(int value, const QString& text);
    // Files are (no longer) being worked through.
    void workingChanged(bool working);
    // A new run starts working through files: earlier outcomes are stale.
    void started();
    // The file at the queue position was read (and copied, unless previewing).
    void fileDone(int position, const FileOutcome& outcome);
    // report() was cleared or filled.
    void reportChanged();
    // The run has ended (its closing box closed).
    void finished();
    // The file at the queue position is the one in hand: the index-th of total.
    void fileStarted(int position, int index, int total);
    // The user ticked the error box's check box: no more boxes, in this run or later ones.
    void errorBoxesTurnedOff();
    // The standing preview was planned again (a tick or a typed name): every row's outcome may have changed.
    void previewChanged();
    // The preview no longer stands.
    void previewWentStale();

private:
    class ReportBox;
    // One file to work on: its queue position, its path, and its preview when it had one.
    struct Item {
        int position = 0;
        QueuedFile file;
        std::optional<FileOutcome> previewed;
    };
    enum class Phase { Rename, Preview, CopyPreviewed };

    std::optional<std::string> askNumber(const std::string& prompt, const std::string& title, StepGuard& guard,
                                         int first);
    bool warnIfPresentationAppOpen();
    void setWorking(bool working);
    // Starts working through `items` (read from the queue one position at a time when empty).
    void startPhase(Phase phase, int total, std::vector<Item> items);
    void nextFile();
    void fileFinished(const Item& item, FileOutcome outcome);
    void phaseEnded(bool stopped);
    void endRun(const std::optional<std::string>& closing, bool withAccount);
    // The closing box's text: the closing line and the counts, and where to look for causes no box showed.
    std::string closingText(const std::string& closing) const;
    // Runs one step of the run handed back by the worker.
    void safely(const std::function<void()>& step);
    // The report becomes the preview's rows as they stand.
    void reportPreview();
    // After a preview: what would happen, asked before anything is written.
    void askToCopyPreview();
    // The journal of a run that copies: started before its first copy, one line per file.
    void journal(const FileOutcome& outcome);
    // The files of the queue as the run takes them.
    QueuedFile queuedFile(int position) const;

    Environment m_env;
    Choices m_choices;
    std::string m_appTitle;
    std::unique_ptr<ReportBox> m_reportBox;
    bool m_inProgress = false;
    bool m_working = false;
    bool m_closing = false;
    std::unique_ptr<BusyState::Hold> m_busy;
    std::unique_ptr<RenameSession> m_session;
    // The phase under way: its items, how far it got, and what its files became.
    Phase m_phase = Phase::Rename;
    int m_total = 0;
    int m_index = 0;
    std::vector<Item> m_items;
    std::vector<Item> m_reached;
    std::vector<FileOutcome> m_outcomes;
    std::vector<std::size_t> m_copyRows; // rows of the report that the copies after a preview fill
    std::vector<FileOutcome> m_report;
    QDateTime m_startedAt;
    // Failing files of this run whose cause no box showed: the closing box points to the list.
    int m_unboxedFailures = 0;
    // The last preview, the X and Y it was read with, and whether it still stands.
    std::unique_ptr<PreviewPlan> m_preview;
    std::unique_ptr<PreviewPlan> m_stalePreview; // the one a fresh preview takes typed names from
    bool m_previewStale = false;
    std::unique_ptr<RunJournal> m_journal; // of the run under way once it copies
    std::string m_modeName;                // how the journal names the run's mode
    // Last: its thread ends before anything it works on goes.
    std::unique_ptr<Worker> m_worker;
};

} // namespace deckwright
