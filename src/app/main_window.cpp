// The main window: its controls and their places, start-up, pointer rules, and the handlers of buttons and list.
#include "app/main_window.h"

#include "app/environment_probes.h"
#include "app/handler_locations.h"
#include "app/queue_view.h"
#include "app/rename_run.h"
#include "app/settings_keys.h"
#include "base/paths.h"
#include "engine/run_journal.h"
#include "front/rename_mode_texts.h"
#include "queue/folder_walk.h"
#include "samples/sample_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>
#include <fstream>

namespace deckwright {

namespace {

// The smallest the window gets: the size it had when it could not be resized.
constexpr QSize kMinimumSize(876, 539);
// The path column's width at a first start; later starts take the one the user left.
constexpr int kPathColumnWidth = 466;
// Frames drawn as group boxes: the caption sits in the top border, the outline runs clear of the controls.
const char* kFrameStyle = "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 3px; }";

// Converts with QString::fromStdString, which reads the bytes as UTF-8, so paths and texts kept as
// std::string come back with their non-ASCII letters intact.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The stored form of the letters choice at a position of its list.
QString LettersKeyValue(int index) {
    // The inverse of the reading in formLoad: position 1 is stored as "keep", 2 as "latin", and
    // any other index, including the -1 of an empty combo box, as "basic".
    return index == 1 ? "keep" : index == 2 ? "latin" : "basic";
}

// Translates in the context of MainWindow::tr, "deckwright::MainWindow", the same context the
// QT_TRANSLATE_NOOP texts below are marked with, so a text marked there is found here at run time.
QString Tr(const char* text) {
    return MainWindow::tr(text);
}
// The same translation as UTF-8 bytes, for the Dialogs calls and progress lines, which take
// std::string.
std::string TrStd(const char* text) {
    return Tr(text).toStdString();
}

// Marked only for extraction at this point; the window translates it with Tr when it sets the
// tooltip, so the translations loaded by then apply.
const char* kListTooltip = QT_TRANSLATE_NOOP(
    "deckwright::MainWindow",
    "The presentations to rename, copied in this order. Drop files or folders here; double-click or press "
    "Delete to remove the selected ones; drag an entry to move it; click a column's header to sort.\n"
    "The New Name column shows what the last run made of each file: its new name, \"(already there)\", "
    "\"(no text)\" or why it failed; its tooltip says where the words came from.");
// Shown by formLoad when no presentation application can be made, just before start-up is
// abandoned.
const char* kNotInstalled = QT_TRANSLATE_NOOP(
    "deckwright::MainWindow", "PowerPoint is not installed on this computer. You need to have it installed to "
                              "use this software without error.");
// The one prompt shared by both folder pickers, for the folder to add and for the output folder.
const char* kSelectFolder = QT_TRANSLATE_NOOP("deckwright::MainWindow", "Please select folder:");

// Shows every report of the window as the modal "Application Error" box.
class ReportBox : public ReportSink {
public:
    // Holds a reference only: the Dialogs object must outlive the box, which is built from the
    // window environment's dialogs.
    explicit ReportBox(Dialogs& dialogs) : m_dialogs(dialogs) {}
    // Translates the title anew on each report and shows the report's message text with a warning
    // icon.
    void report(const ErrorReport& r) override {
        m_dialogs.message(MainWindow::tr("Application Error").toStdString(), r.messageText(), Dialogs::Icon::Warning);
    }

private:
    Dialogs& m_dialogs;
};

// A progress bar whose shown line ("File 3 of 20: deck.pptx") is what a screen reader reads as its value; Qt's own
// reads the number alone.
constexpr const char* kLineIsValue = "deckwrightLineIsValue";
// Serves as the QAccessibleInterface and, through interface_cast, as its value interface, both
// over the same progress bar; only bars carrying the kLineIsValue property get it.
class LineValueProgress : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit LineValueProgress(QProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}
    // For the Value text a screen reader gets the bar's drawn text, the line set by setProgress;
    // every other text kind is answered as for any widget.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? bar()->text() : QAccessibleWidget::text(t);
    }
    // Without this, a query for the value interface would reach QAccessibleWidget, which has none
    // for a plain widget, and the number-only answer would be lost.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    // Assistive tools may read the value but not set it: the progress follows the run alone.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    // A step of 0 says the bar has no fixed increment for a tool to move by.
    QVariant minimumStepSize() const override { return 0; }

private:
    // The widget is always the QProgressBar handed to the constructor, so the static_cast holds.
    QProgressBar* bar() const { return static_cast<QProgressBar*>(widget()); }
};
// Qt asks each installed factory in turn; returning nullptr for every other class, or for a bar
// without the property, leaves those objects to Qt's own accessible interfaces.
QAccessibleInterface* LineValueProgressFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QProgressBar") && object->property(kLineIsValue).toBool())
        return new LineValueProgress(static_cast<QProgressBar*>(object));
    return nullptr;
}

// Gives no cursor both when the file is absent and when QPixmap cannot read it, so formLoad can
// tell an unreadable picture from a missing one by checking PathExists first.
std::optional<QCursor> LoadCursor(const std::string& path) {
    if (!PathExists(path))
        return std::nullopt;
    QPixmap picture(Q(path));
    if (picture.isNull())
        return std::nullopt;
    // The hotspot sits a quarter of the way across the top edge: a 32-pixel-wide picture clicks at
    // (8, 0).
    return QCursor(picture, picture.width() / 4, 0);
}

} // namespace

// Drops whole words from the end until the title fits in 40 characters; a title of one long word,
// or with no blank before position 40, keeps its full length.
std::string ShortenedTitle(const std::string& title) {
    std::string t = title;
    // For example, a 52-character title whose last blank is at index 37 is cut to its first 37
    // characters, which ends the loop; a cut that is still longer than 40 goes round again at the
    // next blank to the left.
    while (t.size() > 40) {
        auto blank = t.rfind(' ');
        if (blank == std::string::npos)
            break;
        t.resize(blank);
    }
    return t;
}

// The environment of a real run: the caller's dialogs and settings, which must outlive the window,
// plus the system probes; fields left empty here fall back to defaults in the window itself.
WindowEnvironment DefaultWindowEnvironment(Dialogs& dialogs, SettingsStore& settings) {
    WindowEnvironment env;
    env.dialogs = &dialogs;
    env.settings = &settings;
    env.programFolder = ProgramFolder();
    // generateDouble returns a value in [0, 1), the range openHomePageSometimes expects.
    env.random = [] { return QRandomGenerator::global()->generateDouble(); };
#ifdef DECKWRIGHT_HOME_PAGE
    env.homePage = DECKWRIGHT_HOME_PAGE;
#endif
    env.presentationAppRunning = IsPresentationAppRunning;
    env.secondsSinceMidnight = SecondsSinceMidnight;
    env.desktopFolder = GetDesktopFolder;
    return env;
}

// m_reportBox takes the dialogs from m_env after the move, and m_controller works on the queue of
// the model just created, so the window's queue and the list's model are the same object.
MainWindow::MainWindow(WindowEnvironment env)
    : m_env(std::move(env)), m_reportBox(std::make_unique<ReportBox>(*m_env.dialogs)), m_model(new QueueModel(this)),
      m_controller(m_model->queue()) {
    setObjectName("MainWindow");
    // A caller's environment may leave the clock empty; the run built in wireControls copies this
    // field, so it must be filled before then.
    if (!m_env.secondsSinceMidnight)
        m_env.secondsSinceMidnight = SecondsSinceMidnight;
    // Every change of the busy state swaps the pointer between wait and arrow; the eventFilter
    // checks isBusy so the hand never replaces the wait pointer during work.
    m_busy.setOnChange([this](bool busy) { setPointer(busy ? Pointer::Wait : Pointer::Arrow); });
    // Controls first, then the connections, which need every control and the model to exist.
    buildControls();
    wireControls();
}

MainWindow::~MainWindow() = default;

// Builds every widget and layout but reads no settings; formLoad fills the controls' values
// afterwards.
void MainWindow::buildControls() {
    // The list and its "New Name" column take the room the window gains; everything else keeps to its edges.
    setMinimumSize(kMinimumSize);
    // The window starts at its minimum size; restorePlacement may later enlarge it to the stored
    // size.
    resize(kMinimumSize);
    QFont windowFont("Arial");
    windowFont.setPointSizeF(9);
    windowFont.setBold(true);
    setFont(windowFont);
    // Mouse tracking delivers MouseMove without a pressed button, so the eventFilter installed
    // here can switch the pointer as it merely passes over.
    setMouseTracking(true);
    installEventFilter(this);

    // The view gets the controller and the program folder as well as the model; the list's drops,
    // removals and pointer moves come back through its signals wired in wireControls.
    m_list = new QueueView(m_controller, m_env.programFolder, this);
    m_list->setObjectName("QueueList");
    m_list->setQueueModel(m_model);
    m_status = new QLabel(this);
    m_status->setObjectName("QueueStatus");
    m_list->setAccessibleName(tr("Queued presentations"));

    // Each frame, like the buttons below, is tracked and filtered so that moving off a button onto
    // a frame's background turns the hand back into an arrow.
    auto frame = [&](const char* name, const QString& caption) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        f->setStyleSheet(kFrameStyle);
        return f;
    };
    m_optionsFrame = frame("OptionsFrame", tr("&Options"));
    m_modeList = new QComboBox(m_optionsFrame);
    m_modeList->setObjectName("RenameMode");
    auto checkBox = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, m_optionsFrame);
        c->setObjectName(name);
        return c;
    };
    m_previewNames = checkBox("PreviewNames", tr("&Preview names before copying"));
    m_errorsInListOnly = checkBox("ErrorsInListOnly", tr("Show &errors in the list only"));
    // The reading options, under the mode list.
    m_lookInside = checkBox("LookInside", tr("Read text &inside groups, tables and diagrams"));
    m_lookFurther = checkBox("LookFurther", tr("&When there is no text, look further"));
    m_keepTree = checkBox("KeepTree", tr("&Keep the folders' tree in the output"));
    m_namePattern = new QLineEdit(m_optionsFrame);
    m_namePattern->setObjectName("NamePattern");
    auto* patternLabel = new QLabel(tr("Name pa&ttern"), m_optionsFrame);
    patternLabel->setObjectName("NamePatternLabel");
    patternLabel->setBuddy(m_namePattern);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(patternLabel);
    patternRow->addWidget(m_namePattern, 1);
    // The letters choice: its entries in the order of the Letters values.
    m_letters = new QComboBox(m_optionsFrame);
    // The entries' order matters: pushChoices casts the current index straight to Letters, and
    // LettersKeyValue and formLoad map 0, 1 and 2 to the stored words.
    m_letters->setObjectName("Letters");
    m_letters->addItems(
        {tr("Basic letters only (accents dropped)"), tr("Keep every letter"), tr("Spell in plain Latin letters")});
    m_letters->setToolTip(tr("Letters in names, for a title \"Présentation générale\" or \"Привет мир\":\n"
                             "Basic letters only: \"Prsentation gnrale\", \"?????? ???\"\n"
                             "Keep every letter: \"Présentation générale\", \"Привет мир\"\n"
                             "Spell in plain Latin letters: \"Presentation generale\", \"Privet mir\""));
    // Two columns: the left one stretches with the window, the right one is kept at least 328
    // pixels wide so the longer check box captions fit.
    auto* options = new QGridLayout(m_optionsFrame);
    options->setContentsMargins(8, 12, 8, 6);
    options->setVerticalSpacing(2);
    options->addWidget(m_modeList, 0, 0);
    options->addWidget(m_lookInside, 1, 0);
    options->addWidget(m_lookFurther, 2, 0);
    options->addWidget(m_previewNames, 0, 1);
    options->addWidget(m_letters, 1, 1);
    options->addWidget(m_errorsInListOnly, 2, 1);
    options->addLayout(patternRow, 3, 0);
    options->addWidget(m_keepTree, 3, 1);
    options->setColumnStretch(0, 1);
    options->setColumnMinimumWidth(1, 328);

    // A function-local static runs its initialiser once per process, so the factory is installed
    // once even if more than one window is built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(LineValueProgressFactory);
        return true;
    }();
    (void)factoryInstalled;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("Progress");
    // The property is what LineValueProgressFactory looks for; a bar without it keeps Qt's
    // number-only value.
    m_progress->setProperty(kLineIsValue, true);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    // Goes through setProgress so the initial line is escaped and announced like any later one.
    setProgress(0, TrStd("Progress Bar"));

    // The buttons use a larger bold Arial than the window; the frames' loop below would otherwise
    // give any button parented to a frame the window font instead.
    QFont buttonFont("Arial");
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);
    auto button = [&](const char* name, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setFont(buttonFont);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        return b;
    };
    m_addFiles = button("AddFiles", tr("&Add PowerPoint File(s)"), this);
    m_addFolder = button("AddFolder", tr("Add All File(s) In &Folder"), this);
    m_startRenaming = button("StartRenaming", tr("Start &Renaming"), this);
    m_clearList = button("ClearList", tr("&Clear List"), this);
    m_loadSamples = button("LoadSamples", tr("&Load Sample/Example Files"), this);

    m_outputFrame = frame("OutputFrame", tr("&Save Results To This Folder"));
    m_outputFolder = new QLineEdit(m_outputFrame);
    m_outputFolder->setObjectName("OutputFolder");
    // The browse button is made with the button lambda so it gets the hand pointer, then given the
    // smaller window font and a fixed 40-pixel width to sit beside the folder field.
    m_browseOutput = button("BrowseOutput", "&...", m_outputFrame);
    m_browseOutput->setFont(windowFont);
    m_browseOutput->setFixedWidth(40);
    auto* output = new QHBoxLayout(m_outputFrame);
    output->setContentsMargins(8, 12, 8, 6);
    output->addWidget(m_outputFolder, 1);
    output->addWidget(m_browseOutput);

    m_pauseFrame = frame("PauseFrame", tr("Pause &Between Each File"));
    m_pause = new QLineEdit(m_pauseFrame);
    m_pause->setObjectName("Pause");
    auto* pause = new QHBoxLayout(m_pauseFrame);
    pause->setContentsMargins(8, 12, 8, 6);
    pause->addWidget(m_pause, 1);
    auto* seconds = new QLabel(tr("secon&ds"), m_pauseFrame);
    seconds->setObjectName("PauseUnit");
    seconds->setBuddy(m_pause);
    pause->addWidget(seconds);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_addFiles, 0, 0);
    buttons->addWidget(m_addFolder, 0, 1);
    buttons->addWidget(m_clearList, 1, 0);
    buttons->addWidget(m_loadSamples, 1, 1);
    // From top to bottom: the list, which alone takes extra height, the status row, the button
    // grid, the three frames, the Start button and the progress bar.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->setSpacing(5);
    m_undoLastRun = new QPushButton(tr("&Undo Last Run..."), this);
    m_undoLastRun->setObjectName("UndoLastRun");
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_undoLastRun);
    window->addWidget(m_list, 1);
    window->addLayout(statusRow);
    window->addLayout(buttons);
    window->addWidget(m_optionsFrame);
    window->addWidget(m_outputFrame);
    window->addWidget(m_pauseFrame);
    window->addWidget(m_startRenaming);
    window->addWidget(m_progress);
    // Activating the layout now assigns geometries before show, so restorePlacement's column
    // widths and sizes apply to laid-out controls.
    window->activate(); // the controls have their places before the window first shows

    // What each control does, as a tooltip and as the description a screen reader gives.
    auto describe = [](QWidget* w, const QString& text) {
        // The same text goes to the tooltip and to the accessible description, so sighted and
        // screen-reader users read the same explanation.
        w->setToolTip(text);
        w->setAccessibleDescription(text);
    };
    describe(m_list, Tr(kListTooltip));
    describe(m_addFiles, tr("Choose presentation files to add to the list"));
    describe(m_addFolder, tr("Add every file of one extension in a folder and its subfolders"));
    describe(m_clearList, tr("Remove every file from the list"));
    describe(m_loadSamples, tr("Add the sample presentations that come with the program"));
    describe(m_modeList, tr("Where each copy's name comes from"));
    describe(m_previewNames, tr("Read every file and show the names first, then ask before copying anything"));
    describe(m_lookInside, tr("Also read the text inside groups, tables, diagrams and chart titles"));
    describe(m_lookFurther, tr("When the chosen place holds no text, take the title, other text on the slide, "
                               "pictures' descriptions, the master's text, later titles or the document's title"));
    describe(m_letters, m_letters->toolTip());
    describe(m_namePattern, tr("The name around the words: {text} the words, {name} the file's name, {folder} its "
                               "folder, {modified} its date, {created} and {author} the deck's own, {slides} its "
                               "slide count, {n} its number in the list; e.g. \"{folder} - {text}\""));
    describe(m_keepTree, tr("Files of a folder added whole land in the same sub-folders of the output folder"));
    describe(m_undoLastRun, tr("Remove the copies the last run made, where nobody changed them since"));
    describe(m_errorsInListOnly, tr("Show no error boxes during a run: each failure shows in the New Name column, its "
                                    "tooltip and the report"));
    describe(m_outputFolder, tr("The folder the renamed copies are written to"));
    describe(m_browseOutput, tr("Choose the output folder"));
    describe(m_pause, tr("Seconds to wait between two files, up to a day; empty or 0: no pause"));
    describe(m_startRenaming, tr("Copy every listed file into the output folder under its new name; during a run, "
                                 "stop after the file in hand"));
    describe(m_progress, tr("The file in hand and how far the run has come"));
    m_modeList->setAccessibleName(tr("Rename mode"));
    m_letters->setAccessibleName(tr("Letters in names"));
    m_outputFolder->setAccessibleName(tr("Output folder"));
    m_browseOutput->setAccessibleName(tr("Choose output folder"));
    m_pause->setAccessibleName(tr("Pause between each file, in seconds"));
    m_progress->setAccessibleName(tr("Progress"));
    m_status->setAccessibleName(tr("Queue status"));

    // A frame's style sheet would otherwise give its controls the default font.
    for (QGroupBox* f : {m_optionsFrame, m_outputFrame, m_pauseFrame})
        for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != m_browseOutput)
                w->setFont(windowFont);

    // The list's context menu: the last run's account.
    m_saveReport = new QAction(tr("&Save Report..."), m_list);
    // The actions are parented to the list and added to it; QueueView raises menuAboutToShow
    // before its menu appears, when updateMenu enables them.
    m_saveReport->setObjectName("SaveReport");
    m_copyReport = new QAction(tr("&Copy Report"), m_list);
    m_copyReport->setObjectName("CopyReport");
    m_removeSelected = new QAction(tr("&Remove Selected"), m_list);
    m_removeSelected->setObjectName("RemoveSelected");
    m_removeFinished = new QAction(tr("Remove &Finished"), m_list);
    m_removeFinished->setObjectName("RemoveFinished");
    m_openContainingFolder = new QAction(tr("&Open Containing Folder"), m_list);
    m_openContainingFolder->setObjectName("OpenContainingFolder");
    m_showCopy = new QAction(tr("Show Cop&y"), m_list);
    m_showCopy->setObjectName("ShowCopy");
    m_undoLastRunAction = new QAction(tr("&Undo Last Run..."), m_list);
    m_undoLastRunAction->setObjectName("UndoLastRunAction");
    m_list->addActions({m_removeSelected, m_removeFinished, m_openContainingFolder, m_showCopy, m_saveReport,
                        m_copyReport, m_undoLastRunAction});
    // There is no report before a first run; the reportChanged connection enables both actions
    // once the run's report holds anything.
    m_saveReport->setEnabled(false);
    m_copyReport->setEnabled(false);

    // Tab follows the layout: the list, the buttons under it, the mode and the options, the output folder and its
    // "...", the pause, Start.
    QWidget* order[] = {m_list,         m_undoLastRun, m_addFiles,         m_addFolder,   m_clearList,
                        m_loadSamples,  m_modeList,    m_lookInside,       m_lookFurther, m_namePattern,
                        m_previewNames, m_letters,     m_errorsInListOnly, m_keepTree,    m_outputFolder,
                        m_browseOutput, m_pause,       m_startRenaming};
    // Chains each widget to the next: 18 widgets give 17 setTabOrder calls, the last pair being
    // the pause field and Start.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Connects every control, model and run signal; it also creates the RenameRun, so the connections
// to m_run come after it exists.
void MainWindow::wireControls() {
    // Every button's handler runs inside handle, which keeps exceptions out of the event loop and
    // tracks nesting for a close during a handler.
    connect(m_addFiles, &QPushButton::clicked, this, [this] { handle([this] { addFilesClick(); }); });
    connect(m_startRenaming, &QPushButton::clicked, this, [this] { handle([this] { startRenamingClick(); }); });
    connect(m_clearList, &QPushButton::clicked, this, [this] { handle([this] { clearListClick(); }); });
    connect(m_loadSamples, &QPushButton::clicked, this, [this] { handle([this] { loadSamplesClick(); }); });
    connect(m_addFolder, &QPushButton::clicked, this, [this] { handle([this] { addFolderClick(); }); });
    connect(m_browseOutput, &QPushButton::clicked, this, [this] { handle([this] { browseOutputClick(); }); });
    connect(m_undoLastRun, &QPushButton::clicked, this, [this] { handle([this] { undoLastRunClick(); }); });
    connect(m_undoLastRunAction, &QAction::triggered, this, [this] { handle([this] { undoLastRunClick(); }); });

    // Every change is written at once; a store that refuses the write has no message of its own.
    auto save = [this](const char* key, const QString& value) {
        // A failed save is swallowed so a text change or a toggle never raises out of a signal.
        try {
            m_env.settings->SaveSetting(key, value.toStdString());
        } catch (...) {
        }
    };
    // The mode is saved on activated, which fires only for a user's choice, and stored as its item
    // data, the English text, so the stored value does not depend on the language shown.
    connect(m_modeList, &QComboBox::activated, this,
            [this, save](int) { save(settings::kRenameModeKey, m_modeList->currentData().toString()); });
    // textChanged also fires when formLoad fills the field, so the loaded value is written back to
    // the store once at start-up.
    connect(m_outputFolder, &QLineEdit::textChanged, this,
            [save](const QString& t) { save(settings::kOutputFolderKey, t); });
    connect(m_pause, &QLineEdit::textChanged, this, [save](const QString& t) { save(settings::kPauseKey, t); });
    connect(m_previewNames, &QCheckBox::toggled, this,
            [save](bool on) { save(settings::kPreviewNamesKey, on ? "1" : "0"); });
    // The letters choice is saved as "keep", "latin" or "basic", the words formLoad reads back.
    connect(m_letters, &QComboBox::activated, this,
            [this, save](int) { save(settings::kLettersKey, LettersKeyValue(m_letters->currentIndex())); });
    // The run is told of every change; one under way takes what may change between files.
    connect(m_modeList, &QComboBox::currentIndexChanged, this, [this] { pushChoices(); });
    // Each control is connected twice, once to save and once to push; the push sends the whole set
    // of choices, not only the changed one.
    connect(m_outputFolder, &QLineEdit::textChanged, this, [this] { pushChoices(); });
    connect(m_pause, &QLineEdit::textChanged, this, [this] { pushChoices(); });
    connect(m_previewNames, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_letters, &QComboBox::currentIndexChanged, this, [this] { pushChoices(); });
    connect(m_lookInside, &QCheckBox::toggled, this,
            [save](bool on) { save(settings::kLookInsideKey, on ? "1" : "0"); });
    connect(m_lookFurther, &QCheckBox::toggled, this,
            [save](bool on) { save(settings::kLookFurtherKey, on ? "1" : "0"); });
    connect(m_errorsInListOnly, &QCheckBox::toggled, this,
            [save](bool on) { save(settings::kErrorsInListOnlyKey, on ? "1" : "0"); });
    connect(m_errorsInListOnly, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_namePattern, &QLineEdit::textChanged, this,
            [save](const QString& t) { save(settings::kNamePatternKey, t); });
    connect(m_keepTree, &QCheckBox::toggled, this, [save](bool on) { save(settings::kKeepTreeKey, on ? "1" : "0"); });
    connect(m_namePattern, &QLineEdit::textChanged, this, [this] { pushChoices(); });
    connect(m_keepTree, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_lookInside, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_lookFurther, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_saveReport, &QAction::triggered, this, [this] { saveReport(); });
    connect(m_copyReport, &QAction::triggered, this, [this] { copyReport(); });
    connect(m_removeSelected, &QAction::triggered, this, [this] { removeSelectedEntry(); });
    connect(m_removeFinished, &QAction::triggered, this, [this] { removeFinishedEntries(); });
    connect(m_openContainingFolder, &QAction::triggered, this, [this] { openContainingFolder(); });
    connect(m_showCopy, &QAction::triggered, this, [this] { showCopy(); });
    connect(m_list, &QueueView::menuAboutToShow, this, [this] { updateMenu(); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] { showQueueCount(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showQueueCount(); });

    connect(m_list, &QueueView::pathsDropped, this,
            [this](const std::vector<std::string>& paths) { handle([&] { dropPaths(paths); }); });
    connect(m_list, &QueueView::removeRequested, this, [this] { removeSelectedEntry(); });
    connect(m_list, &QueueView::pointerMoved, this, [this] {
        if (!isBusy())
            setPointer(Pointer::Arrow);
    });

    // Runs before m_run is made, which is why showQueueCount tests m_run before asking whether a
    // run is working.
    showQueueCount();

    // The run shares the window's queue, busy state and clock, and asks the model for each
    // position's tick through the callback.
    RenameRun::Environment run;
    run.dialogs = m_env.dialogs;
    run.queue = &queue();
    run.busy = &m_busy;
    run.appFactory = m_env.appFactory;
    run.presentationAppRunning = m_env.presentationAppRunning;
    run.secondsSinceMidnight = m_env.secondsSinceMidnight;
    // Positions are 1-based, as everywhere the queue is addressed.
    run.ticked = [this](int position) { return m_model->isTicked(position); };
    run.runsFolder = m_env.runsFolder;
    // Parented to the window, so Qt deletes the run along with it.
    m_run = new RenameRun(std::move(run), this);
    // Gives the run the controls' values as built; formLoad's later setText and setChecked calls
    // push the loaded values through the same connections.
    pushChoices();
    // Whatever can change a name makes a preview stale: its names leave the column at once.
    auto stale = [this] { m_run->markPreviewStale(); };
    // These are made after m_run exists because stale calls into it directly.
    connect(m_modeList, &QComboBox::currentIndexChanged, this, stale);
    connect(m_letters, &QComboBox::currentIndexChanged, this, stale);
    connect(m_outputFolder, &QLineEdit::textChanged, this, stale);
    connect(m_namePattern, &QLineEdit::textChanged, this, stale);
    for (QCheckBox* option : {m_lookInside, m_lookFurther, m_keepTree})
        connect(option, &QCheckBox::toggled, this, stale);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, stale);
    connect(m_model, &QAbstractItemModel::modelReset, this, stale);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [stale](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                // A change of the path column's display text is taken as an entry having moved,
                // which changes its number in the list and so its name.
                if (from.column() == 0 && roles.contains(Qt::DisplayRole)) // an entry moved
                    stale();
            });
    // Once a preview is stale its names may no longer be typed over and the outcomes it filled in
    // are cleared.
    connect(m_run, &RenameRun::previewWentStale, this, [this] {
        m_model->setNamesEditable(false);
        m_model->clearOutcomes();
    });
    connect(m_run, &RenameRun::previewChanged, this, [this] { showPreview(); });
    connect(m_model, &QueueModel::tickChanged, this,
            [this](int position, bool ticked) { m_run->setTicked(position, ticked); });
    // A name typed as blanks only is passed as no name at all, leaving the entry to the computed
    // name.
    connect(m_model, &QueueModel::nameTyped, this, [this](int position, const QString& name) {
        std::string typed = name.trimmed().toStdString();
        m_run->setTypedName(position, typed.empty() ? std::nullopt : std::optional(typed));
    });
    connect(m_run, &RenameRun::progressChanged, this,
            [this](int value, const QString& text) { setProgress(value, text.toStdString()); });
    connect(m_run, &RenameRun::workingChanged, this,
            [this](bool working) { m_startRenaming->setText(working ? tr("Stop &Renaming") : tr("Start &Renaming")); });
    // The run can turn the error boxes off itself; ticking the box here also saves that choice and
    // pushes it back through the toggled connections.
    connect(m_run, &RenameRun::errorBoxesTurnedOff, this, [this] { m_errorsInListOnly->setChecked(true); });
    connect(m_run, &RenameRun::started, this, [this] {
        m_model->clearOutcomes();
        m_list->startFollowing();
    });
    // position is the entry's place in the list, index and total count the files of the run, which
    // can differ when unticked entries are left out.
    connect(m_run, &RenameRun::fileStarted, this, [this](int position, int index, int total) {
        m_list->follow(position);
        m_status->setText(tr("File %1 of %2").arg(index).arg(total));
    });
    // A preview run keeps the planned counts that showPreview writes, rather than the copy tally.
    connect(m_run, &RenameRun::finished, this, [this] {
        if (!m_run->preview())
            if (auto tally = m_run->lastTally())
                m_status->setText(RenameRun::TallyText(*tally));
        showPreview();
    });
    // A second workingChanged connection: the first sets the button text, this one locks typed
    // names as soon as a run starts.
    connect(m_run, &RenameRun::workingChanged, this, [this](bool working) {
        if (working)
            m_model->setNamesEditable(false);
    });
    connect(m_run, &RenameRun::fileDone, this,
            [this](int position, const FileOutcome& outcome) { m_model->setOutcome(position, outcome); });
    // Both report actions follow whether the run's report holds any outcome.
    connect(m_run, &RenameRun::reportChanged, this, [this] {
        bool any = !m_run->report().empty();
        m_saveReport->setEnabled(any);
        m_copyReport->setEnabled(any);
    });
}

// Returns false only when no presentation application can be made; main then exits without showing
// the window. Each step is run through the guard with its own number and reported under the
// form-load location.
bool MainWindow::formLoad() {
    StepGuard guard(location::kFormLoad, *m_reportBox);
    SettingsStore& store = *m_env.settings;
    guard.step(102, [&] { applySkin(); });
    bool hand = false;
    // The existence check is a step of its own, so a failing check is reported apart from a
    // failing load.
    guard.step(104, [&] { hand = PathExists(m_env.programFolder + "/HAND-M.CUR"); });
    if (hand)
        guard.step(106, [&] {
            m_handCursor = LoadCursor(m_env.programFolder + "/HAND-M.CUR");
            if (!m_handCursor)
                throw StepFailure("Invalid picture");
        });
    guard.step(108, [&] {
        openHomePageSometimes();
        // The sample list is built only while no snapshot setting is stored; pumpEvents keeps the
        // window responsive and lets a close cancel the build.
        if (store.GetSetting(settings::kSnapshot, "").empty())
            BuildSampleList(m_env.programFolder, store, [this] { pumpEvents(); });
    });
    guard.step(126, [&] {
        setWindowTitle(kProductTitle);
        setWindowIcon(QIcon(Q(m_env.programFolder + "/deckwright.png")));
        // The shortened title is the one used as the dialogs' title and the application's display
        // name; the window itself shows the full one.
        m_appTitle = ShortenedTitle(kProductTitle);
        m_run->setAppTitle(m_appTitle);
        QApplication::setApplicationDisplayName(Q(m_appTitle));
    });
    guard.step(128, [&] { m_list->header()->setVisible(true); });
    guard.step(130, [&] {
        m_list->header()->setStretchLastSection(true); // "New Name" takes the rest of the width
        restorePlacement();
    });
    // One step per mode entry, numbered 132, 134, … up to 142; any entry past the sixth reuses 142
    // through the min below.
    int number = 132;
    for (const char* mode : kRenameModeTexts) {
        // Shown in the user's language; stored, and found again, by its English text.
        guard.step(number,
                   [&] { m_modeList->addItem(QCoreApplication::translate("RenameMode", mode), QString(mode)); });
        number = std::min(number + 2, 142); // the title mode shares the last entry's step
    }
    // The stored English text is looked up among the item data; a value matching no entry gives
    // -1, which clears the selection, and pushChoices then reads that as the first mode.
    guard.step(144, [&] {
        m_modeList->setCurrentIndex(m_modeList->findData(
            Q(store.GetSetting(settings::kRenameModeKey, kRenameModeTexts[0])), Qt::UserRole, Qt::MatchExactly));
    });
    // If the factory step fails before assigning, installed stays true and start-up goes on.
    bool installed = true;
    guard.step(146, [&] {
        // A factory supplied by the environment is used as is; otherwise the built-in one is made
        // with a token that never cancels.
        auto factory = m_env.appFactory ? m_env.appFactory : BuiltInPresentationAppFactory(NeverCancelled());
        auto app = factory();
        installed = app.ok() && app.value() != nullptr;
    });
    // The title falls back to the full product title in case the title step failed and left
    // m_appTitle empty.
    if (!installed) {
        m_env.dialogs->message(m_appTitle.empty() ? kProductTitle : m_appTitle, TrStd(kNotInstalled),
                               Dialogs::Icon::None);
        return false;
    }
    guard.step(148, [&] {
        // The desktop folder is only the default; a stored output folder wins.
        std::string desktop = m_env.desktopFolder ? m_env.desktopFolder() : GetDesktopFolder();
        m_outputFolder->setText(Q(store.GetSetting(settings::kOutputFolderKey, desktop)));
    });
    guard.step(150, [&] { m_pause->setText(Q(store.GetSetting(settings::kPauseKey, "2"))); });
    // The option check boxes, stored as "1" or "0".
    guard.step(152, [&] {
        // Check boxes are read as checked only for the exact string "1"; anything else, including
        // a missing key, is unchecked.
        m_previewNames->setChecked(store.GetSetting(settings::kPreviewNamesKey, "0") == "1");
        // Before the list, a check box kept every letter: its "1" reads as that choice.
        std::string letters = store.GetSetting(settings::kLettersKey, "");
        // A missing letters choice falls back to the older keep-letters key: "1" becomes "keep",
        // anything else "basic".
        if (letters.empty())
            letters = store.GetSetting(settings::kKeepLettersKey, "0") == "1" ? "keep" : "basic";
        // Unknown stored words, like a missing one, select entry 0.
        m_letters->setCurrentIndex(letters == "keep" ? 1 : letters == "latin" ? 2 : 0);
        m_lookInside->setChecked(store.GetSetting(settings::kLookInsideKey, "0") == "1");
        m_lookFurther->setChecked(store.GetSetting(settings::kLookFurtherKey, "0") == "1");
        m_errorsInListOnly->setChecked(store.GetSetting(settings::kErrorsInListOnlyKey, "0") == "1");
        m_keepTree->setChecked(store.GetSetting(settings::kKeepTreeKey, "0") == "1");
        m_namePattern->setText(Q(store.GetSetting(settings::kNamePatternKey, "{text}")));
    });
    return true;
}

// Reads the size stored as "WIDTHxHEIGHT": "1024x700" resizes to 1024×700, while "500x400" is
// expanded to the 876×539 minimum; text that does not split into two numbers leaves the size as
// built.
void MainWindow::restorePlacement() {
    SettingsStore& store = *m_env.settings;
    QStringList size = Q(store.GetSetting(settings::kWindowSizeKey, "")).split('x');
    bool wide = false, high = false;
    QSize stored = size.size() == 2 ? QSize(size[0].toInt(&wide), size[1].toInt(&high)) : QSize();
    if (wide && high)
        resize(stored.expandedTo(kMinimumSize));
    bool known = false;
    int width = Q(store.GetSetting(settings::kPathColumnWidthKey, "")).toInt(&known);
    // A missing, unreadable, zero or negative width falls back to the first-start 466 pixels.
    m_list->setColumnWidth(0, known && width > 0 ? width : kPathColumnWidth);
    if (store.GetSetting(settings::kWindowMaximizedKey, "0") == "1")
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::savePlacement() {
    // Saves the size, the maximised flag and the path column's width, the three values
    // restorePlacement reads back.
    const bool maximized = isMaximized();
    // A maximised window is kept at the size it returns to.
    QSize size = maximized && normalGeometry().isValid() ? normalGeometry().size() : this->size();
    try {
        SettingsStore& store = *m_env.settings;
        // Stored in the same "WIDTHxHEIGHT" form restorePlacement parses, for example "1200x800".
        store.SaveSetting(settings::kWindowSizeKey,
                          QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        store.SaveSetting(settings::kWindowMaximizedKey, maximized ? "1" : "0");
        store.SaveSetting(settings::kPathColumnWidthKey, std::to_string(m_list->columnWidth(0)));
    } catch (...) {
        // A store that refuses the write has no message of its own.
    }
}

// Does nothing when the skin file is absent; when it is present but unreadable it throws, so
// formLoad's guard reports the failure.
void MainWindow::applySkin() {
    std::string skin = m_env.programFolder + "/x/o.cjs";
    if (!IsExistingFile(skin))
        return;
    // The window and the three frames get the button face as background before the style sheet is
    // applied.
    QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{this, m_optionsFrame, m_outputFrame, m_pauseFrame}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, face);
        w->setPalette(p);
    }
    QFile file(Q(skin));
    if (!file.open(QIODevice::ReadOnly))
        throw StepFailure("Cannot read the skin " + skin);
    setStyleSheet(QString::fromUtf8(file.readAll()));
    m_skinApplied = true;
}

void MainWindow::openHomePageSometimes() {
    double r = m_env.random ? m_env.random() : 0.5;
    // n runs from 1 to 100; it is 7 only for r in [0.06, 0.07), about one start in a hundred, and
    // never with the 0.5 used when no random source is given.
    int n = static_cast<int>(std::floor(r * 100)) + 1;
    if (n == 7 && !m_env.homePage.empty())
        m_env.dialogs->openUrl(m_env.homePage);
}

// The chosen pointer is kept in m_pointer as well as set on the window.
void MainWindow::setPointer(Pointer pointer) {
    m_pointer = pointer;
    switch (pointer) {
    case Pointer::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    case Pointer::Hand:
        // Without the hand picture the pointer stays an arrow.
        setCursor(m_handCursor ? *m_handCursor : QCursor(Qt::ArrowCursor));
        break;
    case Pointer::Wait:
        setCursor(Qt::WaitCursor);
        break;
    }
}

// Only pointer movement and entry are looked at; the event is always passed on, never consumed.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const QObject* buttons[] = {m_addFiles,    m_startRenaming, m_clearList,
                                    m_loadSamples, m_addFolder,     m_browseOutput};
        bool overButton = std::find(std::begin(buttons), std::end(buttons), watched) != std::end(buttons);
        bool overBackground =
            watched == this || watched == m_optionsFrame || watched == m_outputFrame || watched == m_pauseFrame;
        // While busy neither branch runs, so the wait pointer set through m_busy stays over
        // buttons and background alike.
        if (!isBusy() && overButton)
            setPointer(Pointer::Hand);
        else if (!isBusy() && overBackground)
            setPointer(Pointer::Arrow);
    }
    return QWidget::eventFilter(watched, event);
}

// Sends the full set of choices at once; a run under way takes what may change between files.
void MainWindow::pushChoices() {
    RenameRun::Choices c;
    // The indexes map straight onto RenameMode and Letters in list order; std::max turns an empty
    // selection's -1 into 0.
    c.mode = static_cast<RenameMode>(std::max(0, m_modeList->currentIndex()));
    c.outputFolder = m_outputFolder->text().toStdString();
    c.pauseText = m_pause->text().toStdString();
    c.letters = static_cast<Letters>(std::max(0, m_letters->currentIndex()));
    c.lookInside = m_lookInside->isChecked();
    c.lookFurther = m_lookFurther->isChecked();
    c.previewNames = m_previewNames->isChecked();
    c.errorsInListOnly = m_errorsInListOnly->isChecked();
    c.pattern = m_namePattern->text().toStdString();
    c.keepTree = m_keepTree->isChecked();
    m_run->setChoices(c);
}

// Sets the closing flag first so a handler that is pumping events sees it on its next pumpEvents
// and unwinds with Cancelled.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Work in progress stops at once; its working copy is removed on the way out.
    m_closing = true;
    m_run->cancel();
    savePlacement();
    event->accept();
    // Inside a handler the application cannot quit yet; the window is hidden and handle calls quit
    // once the outermost handler returns.
    if (m_handlerDepth > 0)
        hide();
}

// m_handlerDepth counts nested handlers: a handler that pumps events can let another one run, for
// example a drop during a folder walk makes the depth 2.
void MainWindow::handle(const std::function<void()>& body) {
    ++m_handlerDepth;
    try {
        body();
    } catch (const Cancelled&) {
        // The window was closed while this handler let events run.
    } catch (...) {
        // Handlers report their own failures; nothing may escape into the event loop.
    }
    // The depth is decremented after the catch blocks, so it also drops when the body threw.
    --m_handlerDepth;
    if (m_closing && m_handlerDepth == 0)
        QCoreApplication::quit();
}

// Lets pending events run, including a close; when the window is closing it throws Cancelled,
// which handle catches.
void MainWindow::pumpEvents() {
    QCoreApplication::processEvents();
    if (m_closing)
        throw Cancelled{};
}

// Keeps the unescaped line in m_progressText, shows the escaped one on the bar, and announces the
// new value to accessibility tools as well as through progressChanged.
void MainWindow::setProgress(int value, const std::string& text) {
    m_progress->setValue(value);
    m_progressText = text;
    QString format = Q(text);
    // Each % is doubled so that a percent sign in a file name is not read as one of the bar's
    // format placeholders.
    m_progress->setFormat(format.replace('%', "%%"));
    QAccessibleValueChangeEvent changed(m_progress, value);
    QAccessible::updateAccessibility(&changed);
    emit progressChanged(value, Q(text));
}

int MainWindow::progressValue() const {
    return m_progress->value();
}

int MainWindow::selectedPosition() const {
    return m_list->selectedPosition();
}

void MainWindow::selectPosition(int position) {
    m_list->selectPosition(position);
}

bool MainWindow::hasDragCursor() const {
    return m_list->dragCursor().has_value();
}

// Leaves the line alone during a run, when fileStarted writes "File i of n" there.
void MainWindow::showQueueCount() {
    if (m_run && m_run->working())
        return; // the line shows the file in hand
    const int count = queue().Count();
    // English needs its two forms before any translation is loaded; each is a plural entry for translators.
    m_status->setText(count == 1 ? tr("%n file queued", "", count) : tr("%n files queued", "", count));
}

// Positions are 1-based; a selected position of 0 or less means no selection.
void MainWindow::updateMenu() {
    const int selected = selectedPosition();
    const FileOutcome* outcome = m_model->outcomeAt(selected);
    bool anyFinished = false;
    // An entry counts as finished when it has an outcome other than Stopped; the loop ends at the
    // first one found.
    for (int p = 1; p <= queue().Count() && !anyFinished; ++p)
        anyFinished = m_model->outcomeAt(p) && m_model->outcomeAt(p)->kind != OutcomeKind::Stopped;
    // Removals are refused while busy; opening a folder and showing a copy are not.
    m_removeSelected->setEnabled(selected > 0 && !isBusy());
    m_undoLastRunAction->setEnabled(!isBusy());
    m_removeFinished->setEnabled(anyFinished && !isBusy());
    m_openContainingFolder->setEnabled(selected > 0);
    m_showCopy->setEnabled(outcome && !outcome->destination.empty());
}

// Collects every entry with an outcome other than Stopped, the same test updateMenu uses.
void MainWindow::removeFinishedEntries() {
    if (isBusy())
        return;
    std::vector<int> finished;
    for (int p = 1; p <= queue().Count(); ++p)
        if (const FileOutcome* o = m_model->outcomeAt(p); o && o->kind != OutcomeKind::Stopped)
            finished.push_back(p);
    // From the bottom up: a removal clears the outcomes, not the positions already taken.
    for (auto p = finished.rbegin(); p != finished.rend(); ++p)
        queue().Remove(*p);
}

// Without a preview the names are locked and nothing else changes.
void MainWindow::showPreview() {
    const PreviewPlan* preview = m_run->preview();
    m_model->setNamesEditable(preview != nullptr);
    // A preview whose rows no longer match the queue's length is not shown, so no row is written
    // to a wrong entry.
    if (!preview || static_cast<int>(preview->rows().size()) != queue().Count())
        return;
    // Nothing was copied: the line counts what the preview plans, as ticks and typed names change it.
    const PreviewPlan::Counts c = preview->counts();
    // Five counts from the preview's plan, in the order of the translated sentence's placeholders.
    m_status->setText(tr("%1 planned, %2 already there, %3 without text, %4 failed, %5 left out")
                          .arg(c.toCopy)
                          .arg(c.alreadyThere)
                          .arg(c.noText)
                          .arg(c.failed)
                          .arg(c.skipped));
    // Row r belongs to position r + 1; the clash text is set only for numbered rows and cleared on
    // the others.
    for (std::size_t r = 0; r < preview->rows().size(); ++r) {
        const PreviewPlan::Row& row = preview->rows()[r];
        const int position = static_cast<int>(r) + 1;
        m_model->setOutcome(position, row.outcome);
        m_model->setClash(position, row.numbered ? row.clashWith : std::string());
    }
}

// Refused while busy; every outcome ends in a message or a question.
void MainWindow::undoLastRunClick() {
    if (isBusy())
        return;
    // The environment's runs folder is used when set, otherwise the default one.
    const std::string folder = m_env.runsFolder.empty() ? DefaultRunsFolder() : m_env.runsFolder;
    auto runs = ListRuns(folder);
    if (!runs || runs->empty()) {
        m_env.dialogs->message(m_appTitle, TrStd("No run to undo: no run has made copies yet."), Dialogs::Icon::None);
        return;
    }
    // The last listed run is undone; if its record could not be read, its failure is shown and
    // nothing is touched.
    const ListedRun& last = runs->back();
    if (!last.run) {
        m_env.dialogs->message(m_appTitle,
                               tr("%1\r\nNothing was removed.").arg(Q(last.run.failure().description)).toStdString(),
                               Dialogs::Icon::Warning);
        return;
    }
    const RunRecord& run = last.run.value();
    // The first UndoRun call, with true, gives only the planned tally; the copies are removed by
    // the second call, with false, after the user agrees.
    const UndoTally planned = UndoRun(run, true).tally;
    if (planned.removed == 0) {
        m_env.dialogs->message(m_appTitle,
                               tr("Nothing to undo: no copy of the last run into %1 is still as it made it (%2).")
                                   .arg(Q(run.heading.outputFolder), Q(planned.summary()))
                                   .toStdString(),
                               Dialogs::Icon::None);
        return;
    }
    // The start time is stored in ISO form with milliseconds; if it does not parse, the raw text
    // is shown instead.
    const QString started = QDateTime::fromString(Q(run.started), Qt::ISODateWithMs).toLocalTime().toString();
    std::string question =
        tr("Undo the run of %1 into %2?\r\nIt removes the %n copies it made that nobody changed since; files that "
           "were already there and copies changed since stay.",
           "", planned.removed)
            .arg(started.isEmpty() ? Q(run.started) : started, Q(run.heading.outputFolder))
            .toStdString();
    // Only a No answer stops the undo.
    if (m_env.dialogs->question(m_appTitle, question) == Dialogs::Answer::No)
        return;
    const UndoTally done = UndoRun(run, false).tally;
    m_env.dialogs->message(m_appTitle, done.summary(), Dialogs::Icon::None);
}

// Falls back to a warning naming the folder when the dialogs cannot open it.
void MainWindow::openFolderOrSay(const std::string& folder) {
    if (!m_env.dialogs->openFolder(folder))
        m_env.dialogs->message(m_appTitle, FolderNotOpenedText(folder), Dialogs::Icon::Warning);
}

void MainWindow::openContainingFolder() {
    if (int selected = selectedPosition(); selected > 0) {
        const std::string& path = queue().Item(selected);
        // Keeps the path up to and including its last '/': "/home/u/deck.pptx" gives "/home/u/"; a
        // path without '/' gives the empty string.
        openFolderOrSay(path.substr(0, path.rfind('/') + 1));
    }
}

// Only entries whose outcome names a copy can be shown; when that fails the message names the
// copy's folder.
void MainWindow::showCopy() {
    const FileOutcome* outcome = m_model->outcomeAt(selectedPosition());
    if (!outcome || outcome->destination.empty())
        return;
    if (!m_env.dialogs->showFile(outcome->destination))
        m_env.dialogs->message(m_appTitle,
                               FolderNotOpenedText(outcome->destination.substr(0, outcome->destination.rfind('/') + 1)),
                               Dialogs::Icon::Warning);
}

void MainWindow::removeSelectedEntry() {
    // From the bottom up, so the positions still to go stay where they were.
    std::vector<int> positions = m_list->selectedPositions();
    // The controller is told whether the window is busy and decides itself whether to remove.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        m_controller.RemoveSelected(*p, isBusy());
}

// Dropped paths are queued with reports going to the report box and events pumped, so a close can
// cancel a long drop.
void MainWindow::dropPaths(const std::vector<std::string>& paths) {
    QueueDroppedPaths(paths, queue(), *m_reportBox, [this] { pumpEvents(); });
}

// Startup paths are handled like a drop, inside handle, so a failure or a close cannot escape from
// the timer.
void MainWindow::queueStartupPaths(const std::vector<std::string>& paths) {
    if (!paths.empty())
        handle([&] { dropPaths(paths); });
}

// A single chosen file is added as it is; several are tidied with TidyPath first, each in its own
// guarded steps.
void MainWindow::addFilesClick() {
    StepGuard guard(location::kAddFilesClick, *m_reportBox);
    std::vector<std::string> chosen;
    // A fresh dialog for every showing, with its title and filters.
    guard.step(112, [&] {
        chosen = m_env.dialogs->openFiles(
            TrStd("Add File(s) - Hold Ctrl to select multiple files"),
            {tr("Presentations (%1)").arg("*.p* *.odp *.otp *.fodp").toStdString(), TrStd("All Files (*)")});
    });
    if (chosen.empty())
        return; // cancelled
    // One file means one step; the loop below is skipped.
    if (chosen.size() == 1) {
        guard.step(122, [&] { queue().Add(chosen.front()); });
        return;
    }
    // The inner steps run inside step 126, so one file's failure is reported for that file and the
    // loop goes on.
    guard.step(126, [&] {
        for (const std::string& path : chosen) {
            std::string tidy;
            guard.step(136, [&] { tidy = path; });
            guard.step(138, [&] { tidy = TidyPath(tidy); });
            guard.step(140, [&] { queue().Add(tidy); });
        }
    });
}

// One button for both: the run decides whether a press starts a run or stops the one under way.
void MainWindow::startRenamingClick() {
    m_run->pressed();
}

bool MainWindow::runInProgress() const {
    return m_run->inProgress();
}

// Writes the report as CSV to a file the user picks; an empty answer from the dialog means
// cancelled.
void MainWindow::saveReport() {
    // Among the user's documents, not among the copies; named after the run it accounts for.
    std::string folder = m_env.documentsFolder
                             ? m_env.documentsFolder()
                             : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    // The file name carries the run's start time with hyphens, no colons, between its parts.
    QString name = tr("Deckwright report %1.csv").arg(m_run->startedAt().toString("yyyy-MM-dd HH-mm-ss"));
    std::string path = m_env.dialogs->saveFile(TrStd("Save Report"), folder + "/" + name.toStdString(),
                                               {TrStd("CSV Files (*.csv)"), TrStd("All Files (*)")});
    if (path.empty())
        return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    WriteOutcomesCsv(file, m_run->report());
    file.close();
    // The check after close catches a file that could not be opened as well as a failed write.
    if (!file)
        m_env.dialogs->message(m_appTitle, tr("The report could not be written to %1.").arg(Q(path)).toStdString(),
                               Dialogs::Icon::Warning);
}

// Puts the same CSV text on the clipboard that saveReport writes.
void MainWindow::copyReport() {
    QGuiApplication::clipboard()->setText(Q(OutcomesCsv(m_run->report())));
}

QDateTime MainWindow::runStartedAt() const {
    return m_run->startedAt();
}

const std::vector<FileOutcome>& MainWindow::runReport() const {
    return m_run->report();
}

// The controller clears the list only when the busy flag passed in is false.
void MainWindow::clearListClick() {
    StepGuard guard(location::kClearListClick, *m_reportBox);
    guard.step(100, [&] { m_controller.ClearUnlessBusy(isBusy()); });
}

// Adds the sample files, pumping events, then offers to open their folder in the program folder.
void MainWindow::loadSamplesClick() {
    StepGuard guard(location::kLoadSamplesClick, *m_reportBox);
    guard.step(100, [&] {
        LoadSampleFiles(queue(), *m_env.settings, [this] { pumpEvents(); });
        auto answer = m_env.dialogs->question(
            m_appTitle, TrStd("Would you like this software to open the folder where these sample "
                              "files are stored (so that you can view them before working with "
                              "them)?"));
        if (answer == Dialogs::Answer::Yes)
            openFolderOrSay(m_env.programFolder + "/Samples/");
    });
}

// Asks for an extension, then a folder, saving both as the next defaults, and queues every
// matching file below the folder while the window is busy.
void MainWindow::addFolderClick() {
    StepGuard guard(location::kAddFolderClick, *m_reportBox);
    SettingsStore& store = *m_env.settings;
    std::string extension;
    guard.step(100, [&] {
        // Cancel gives the empty text here, as it always did.
        extension = m_env.dialogs
                        ->input(TrStd("Enter file extension to load:\r\r(* for all files, txt for all txt files, "
                                      "doc for all doc files, etc.)"),
                                m_appTitle, store.GetSetting(settings::kFolderExtensionKey, "ppt"))
                        .value_or("");
        // An empty answer, which is also what Cancel gives, is neither saved nor acted on.
        if (!extension.empty())
            store.SaveSetting(settings::kFolderExtensionKey, extension);
    });
    if (extension.empty())
        return; // cancelled
    std::string folder;
    guard.step(104, [&] {
        folder = m_env.dialogs->pickFolder(TrStd(kSelectFolder), store.GetSetting(settings::kAddFolderKey, ""));
    });
    if (folder.empty())
        return; // cancelled
    std::string chosen;
    guard.step(333, [&] { chosen = folder; });
    guard.step(334, [&] { store.SaveSetting(settings::kAddFolderKey, chosen); });
    std::optional<BusyState::Hold> busy;
    // The hold marks the window busy, with the wait pointer, until the reset after the walk.
    guard.step(112, [&] { busy.emplace(m_busy); });
    guard.step(114, [&] { QueueFolderTree(chosen, extension, queue(), *m_reportBox, [this] { pumpEvents(); }); });
    guard.step(136, [&] { busy.reset(); });
}

// Whatever the picker returns becomes the output folder, always ending in '/'.
void MainWindow::browseOutputClick() {
    StepGuard guard(location::kBrowseOutputClick, *m_reportBox);
    std::string folder;
    guard.step(100, [&] {
        std::string last = m_env.settings->GetSetting(settings::kOutputPickerKey, "");
        folder = m_env.dialogs->pickFolder(TrStd(kSelectFolder), last);
    });
    if (folder.empty())
        return; // cancelled
    bool endsWithSeparator = false;
    guard.step(104, [&] {
        m_env.settings->SaveSetting(settings::kOutputPickerKey, folder);
        // folder is not empty here, so back() is defined.
        endsWithSeparator = folder.back() == '/';
    });
    // "/home/u/out" becomes "/home/u/out/"; a folder already ending in '/' is taken unchanged.
    if (!endsWithSeparator)
        guard.step(106, [&] { m_outputFolder->setText(Q(folder + "/")); });
    else
        guard.step(108, [&] { m_outputFolder->setText(Q(folder)); });
}

} // namespace deckwright
