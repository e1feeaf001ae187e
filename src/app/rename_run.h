// Start Renaming: the run over the queue with its questions, progress, pause, stop and busy hold.
#pragma once

#include "app/busy_state.h"
#include "app/dialogs.h"
#include "engine/error_report.h"
#include "engine/presentation.h"
#include "queue/file_queue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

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
    };

    explicit RenameRun(Environment env, QObject* parent = nullptr);
    ~RenameRun() override;

    // The Start Renaming button: starts a run, or asks the run under way to stop after its current file.
    void pressed();
    // True from the press until the run has ended (questions included).
    bool inProgress() const { return m_inProgress; }
    // True while files are being worked through, when the button reads "Stop Renaming".
    bool working() const { return m_working; }
    void requestStop();

    static constexpr const char* kDontShowMore = "&Don't show more errors during this run";

signals:
    // The progress bar's value and line of text.
    void progressChanged(int value, const QString& text);
    // Files are (no longer) being worked through.
    void workingChanged(bool working);

private:
    class ReportBox;
    std::optional<std::string> askNumber(const std::string& prompt, const std::string& title, StepGuard& guard,
                                         int first);
    bool warnIfPresentationAppOpen();
    void pauseSeconds(int seconds);
    void setWorking(bool working);
    // The one-file rename, off the interface thread; its reports are shown in order once it is done.
    void renameOne(const std::string& path, int x, int y);

    Environment m_env;
    std::unique_ptr<ReportBox> m_reportBox;
    bool m_inProgress = false;
    bool m_working = false;
    bool m_stopRequested = false;
};

} // namespace deckwright
