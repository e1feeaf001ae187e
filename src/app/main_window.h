// The main window: its start-up, pointer rules and the wiring of its buttons, list and run.
#pragma once

#include "app/busy_state.h"
#include "app/dialogs.h"
#include "app/queue_model.h"
#include "engine/error_report.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"
#include "front/settings_store.h"

#include <QCursor>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace deckwright {

class QueueView;
class RenameRun;

// What the window needs from outside; tests replace any of it.
struct WindowEnvironment {
    Dialogs* dialogs = nullptr;
    SettingsStore* settings = nullptr;
    std::string programFolder;
    // Opens the presentations of a run; empty: the built-in readers.
    PresentationAppFactory appFactory;
    // A number 0 <= r < 1 for the home-page draw.
    std::function<double()> random;
    // The maker's home page; empty means it is never opened.
    std::string homePage;
    // True while a presentation program runs that a run could disturb.
    std::function<bool()> presentationAppRunning;
    // Seconds since midnight, with fraction (the pause's clock).
    std::function<double()> secondsSinceMidnight;
    // The desktop folder followed by "/"; throws when it cannot be found.
    std::function<std::string()> desktopFolder;
    // Where the report's save dialog starts (empty: the user's documents folder).
    std::function<std::string()> documentsFolder;
    // Where the runs' journals are kept (empty: the user's state folder).
    std::string runsFolder;
};

// The environment of a real start: Qt dialogs, the QSettings store, the real clock and probes.
WindowEnvironment DefaultWindowEnvironment(Dialogs& dialogs, SettingsStore& settings);

// The product title shortened at blanks to at most 40 characters.
std::string ShortenedTitle(const std::string& title);

class MainWindow : public QWidget {
    Q_OBJECT
public:
    enum class Pointer { Arrow, Hand, Wait };

    explicit MainWindow(WindowEnvironment env);
    ~MainWindow() override;

    // The start-up sequence; false when the program must end without showing the window.
    bool formLoad();

    // Button handlers (also called by tests).
    void addFilesClick();      // Add PowerPoint File(s)
    void startRenamingClick(); // Start Renaming, or Stop Renaming during a run
    void clearListClick();     // Clear List
    void loadSamplesClick();   // Load Sample/Example Files
    void addFolderClick();     // Add All File(s) In Folder
    void browseOutputClick();  // output-folder browse
    // Files and folders dropped on the list, in drop order.
    void dropPaths(const std::vector<std::string>& paths);
    // The files and folders the program was started with, queued as a drop of them would be.
    void queueStartupPaths(const std::vector<std::string>& paths);
    // Removes the selected entries (double-click, Delete) unless busy.
    void removeSelectedEntry();
    // The list's context menu: the last run's account as a CSV file, or on the clipboard.
    void saveReport();
    void copyReport();
    // The list's menu: rows that have an outcome go; the selected entry's folder, or its copy, in the file manager.
    void removeFinishedEntries();
    void openContainingFolder();
    void showCopy();
    // Undo Last Run...: removes the copies the last run made that nobody changed since, after asking.
    void undoLastRunClick();
    const std::vector<FileOutcome>& runReport() const;
    // When the last run started; its report is offered under a name that holds it.
    QDateTime runStartedAt() const;

    FileQueue& queue() { return m_model->queue(); }
    QueueController& queueController() { return m_controller; }
    // Busy while a run or a folder add holds it; the wait pointer only shows it.
    BusyState& busyState() { return m_busy; }
    bool isBusy() const { return m_busy.busy(); }
    Pointer pointer() const { return m_pointer; }
    void setPointer(Pointer pointer);
    const std::string& appTitle() const { return m_appTitle; }
    std::string progressText() const { return m_progressText; }
    int progressValue() const;
    bool runInProgress() const;
    bool hasHandCursor() const { return m_handCursor.has_value(); }
    bool hasDragCursor() const;
    bool skinApplied() const { return m_skinApplied; }
    // 1-based row of the list's selected entry, 0 when none.
    int selectedPosition() const;
    void selectPosition(int position);

    static constexpr const char* kProductTitle = "Deckwright";

signals:
    // The progress bar changed: its value and its line of text.
    void progressChanged(int value, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void applySkin();
    // The size, maximised state and column width the user left, and their keeping when the window closes.
    void restorePlacement();
    void savePlacement();
    void openHomePageSometimes();
    void setProgress(int value, const std::string& text);
    void pumpEvents();
    // The run's view of the window's choices, as they stand now.
    void pushChoices();
    // Entries of the list's menu that apply to the selection and the state now.
    void updateMenu();
    // The line under the list: the queue's count, the file in hand, or the last run's counts.
    void showQueueCount();
    // The standing preview's rows in the list: their outcomes and clashes; their names typed over while it stands.
    void showPreview();
    // Opens a folder, or says it could not.
    void openFolderOrSay(const std::string& folder);
    // Runs a handler body; the program closing unwinds it, and nothing escapes into Qt.
    void handle(const std::function<void()>& body);

    WindowEnvironment m_env;
    std::unique_ptr<ReportSink> m_reportBox;
    QueueModel* m_model;
    QueueController m_controller;
    BusyState m_busy;
    RenameRun* m_run = nullptr;
    QueueView* m_list = nullptr;
    QGroupBox* m_optionsFrame = nullptr;
    QGroupBox* m_outputFrame = nullptr;
    QGroupBox* m_pauseFrame = nullptr;
    QComboBox* m_modeList = nullptr;
    QCheckBox* m_previewNames = nullptr;
    QComboBox* m_letters = nullptr;
    QCheckBox* m_lookInside = nullptr;
    QCheckBox* m_lookFurther = nullptr;
    QCheckBox* m_errorsInListOnly = nullptr;
    QAction* m_saveReport = nullptr;
    QAction* m_copyReport = nullptr;
    QAction* m_removeSelected = nullptr;
    QAction* m_removeFinished = nullptr;
    QAction* m_openContainingFolder = nullptr;
    QAction* m_showCopy = nullptr;
    QAction* m_undoLastRunAction = nullptr;
    QPushButton* m_undoLastRun = nullptr;
    QLineEdit* m_namePattern = nullptr;
    QCheckBox* m_keepTree = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_outputFolder = nullptr;
    QLineEdit* m_pause = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_addFiles = nullptr;
    QPushButton* m_startRenaming = nullptr;
    QPushButton* m_clearList = nullptr;
    QPushButton* m_loadSamples = nullptr;
    QPushButton* m_addFolder = nullptr;
    QPushButton* m_browseOutput = nullptr;
    std::optional<QCursor> m_handCursor;
    Pointer m_pointer = Pointer::Arrow;
    std::string m_appTitle;
    std::string m_progressText;
    bool m_skinApplied = false;
    bool m_closing = false;
    int m_handlerDepth = 0;
};

} // namespace deckwright
