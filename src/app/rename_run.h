// Start Renaming: the run over the queue with its questions, preview, progress, pause, stop and busy hold.
#pragma once

#include "app/busy_state.h"
#include "app/dialogs.h"
#include "engine/error_report.h"
#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"
#include "queue/file_queue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace deckwright {

class RenameRun : public QObject {
    Q_OBJECT
public:
    // What the run needs from the window; the options are read afresh where the run needs them.
    struct Environment {
        Dialogs* dialogs = nullptr;
        FileQueue* queue = nullptr;
        BusyState* busy = nullptr;
        PresentationAppFactory appFactory;
        std::function<bool()> presentationAppRunning;
        std::function<double()> secondsSinceMidnight;
        // Lets pending window events run; throws Cancelled once the program is closing.
        std::function<void()> pumpEvents;
        std::function<bool()> closing;
        std::function<std::string()> appTitle;
        std::function<int()> modeIndex;
        std::function<std::string()> modeText;
        std::function<std::string()> outputFolder;
        std::function<std::string()> pauseText;
        std::function<bool()> keepLetters;
        std::function<bool()> previewNames;
    };

    explicit RenameRun(Environment env, QObject* parent = nullptr);
    ~RenameRun() override;

    // The Start Renaming button: starts a run, or asks the run under way to stop after its current file.
    void pressed();
    // True from the press until the run has ended (questions included).
    bool inProgress() const { return m_inProgress; }
    // True while files are being read or copied, when the button reads "Stop Renaming".
    bool working() const { return m_working; }
    void requestStop();
    // The account of the last run (or preview): one outcome per queued file, in queue order.
    const std::vector<FileOutcome>& report() const { return m_report; }

    static constexpr const char* kDontShowMore = "&Don't show more errors during this run";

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

private:
    class ReportBox;
    struct Answers {
        std::string x;
        std::optional<std::string> y;
    };
    // One file to work on: its queue position when it was reached, its path, and its preview when it had one.
    struct Item {
        int position = 0;
        std::string path;
        const FileOutcome* previewed = nullptr;
    };
    enum class Phase { Rename, Preview };

    std::optional<std::string> askNumber(const std::string& prompt, const std::string& title, StepGuard& guard,
                                         int first);
    bool warnIfPresentationAppOpen();
    void pauseSeconds(int seconds);
    void setWorking(bool working);
    // Works through the items (read lazily from the queue when `items` is empty: the run reads each position
    // only when it reaches it); returns how many were done before a stop.
    // `reached` gets each file's item and `outcomes` its outcome, in order.
    int workThrough(StepGuard& guard, Phase phase, const Answers& answers, int total, const std::vector<Item>& items,
                    std::vector<Item>& reached, std::vector<FileOutcome>& outcomes);
    // One file off the interface thread; its reports are shown (unless already shown by its preview) when done.
    FileOutcome renameOne(const std::string& path, int x, int y, Phase phase, const FileOutcome* previewed);
    void showClosingBox(const std::string& firstLine);

    Environment m_env;
    std::unique_ptr<ReportBox> m_reportBox;
    bool m_inProgress = false;
    bool m_working = false;
    bool m_stopRequested = false;
    PlannedNames m_planned; // destinations a preview has given out
    // What the run has learnt of the names in the output folder: one for the preview's plan, one for the copies.
    PlacementMemo m_previewPlacements, m_placements;
    std::vector<FileOutcome> m_report;
};

} // namespace deckwright
