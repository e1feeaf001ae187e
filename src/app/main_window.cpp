// The main window: its controls and their places, start-up, pointer rules, and the handlers of buttons and list.
#include "app/main_window.h"

#include "app/environment_probes.h"
#include "app/handler_locations.h"
#include "app/queue_view.h"
#include "app/rename_run.h"
#include "app/settings_keys.h"
#include "base/paths.h"
#include "front/rename_mode_texts.h"
#include "queue/folder_walk.h"
#include "samples/sample_list.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

#include <cmath>
#include <fstream>

namespace deckwright {

namespace {

// Twips to pixels at 96 dpi.
int Px(int twips) {
    return twips / 15;
}
QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}
// The window is wider than its design by this many pixels, for the "New Name" column and the option check boxes;
// controls that reached the right edge grow with it, none moves.
constexpr int kExtraWidth = 340;
// The Options frame is taller than its design by this many pixels, for the two reading options under the mode
// list; the controls below it move down as much.
constexpr int kOptionsGrowth = 40;
QRect Lower(QRect r) {
    r.translate(0, kOptionsGrowth);
    return r;
}
QRect Wider(QRect r) {
    r.setWidth(r.width() + kExtraWidth);
    return r;
}
// Frames drawn as group boxes: the caption sits in the top border, the outline runs clear of the controls.
const char* kFrameStyle = "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 3px; }";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The stored form of the letters choice at a position of its list.
QString LettersKeyValue(int index) {
    return index == 1 ? "keep" : index == 2 ? "latin" : "basic";
}

const char* kListTooltip =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal "
    "full names.";
const char* kNotInstalled = "PowerPoint is not installed on this computer. You need to have it installed to use this "
                            "software without error.";
const char* kSelectFolder = "Please select folder:";

// Shows every report of the window as the modal "Application Error" box.
class ReportBox : public ReportSink {
public:
    explicit ReportBox(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void report(const ErrorReport& r) override {
        m_dialogs.message("Application Error", r.messageText(), Dialogs::Icon::Warning);
    }

private:
    Dialogs& m_dialogs;
};

std::optional<QCursor> LoadCursor(const std::string& path) {
    if (!PathExists(path))
        return std::nullopt;
    QPixmap picture(Q(path));
    if (picture.isNull())
        return std::nullopt;
    return QCursor(picture, picture.width() / 4, 0);
}

} // namespace

std::string ShortenedTitle(const std::string& title) {
    std::string t = title;
    while (t.size() > 40) {
        auto blank = t.rfind(' ');
        if (blank == std::string::npos)
            break;
        t.resize(blank);
    }
    return t;
}

WindowEnvironment DefaultWindowEnvironment(Dialogs& dialogs, SettingsStore& settings) {
    WindowEnvironment env;
    env.dialogs = &dialogs;
    env.settings = &settings;
    env.programFolder = ProgramFolder();
    env.random = [] { return QRandomGenerator::global()->generateDouble(); };
#ifdef DECKWRIGHT_HOME_PAGE
    env.homePage = DECKWRIGHT_HOME_PAGE;
#endif
    env.presentationAppRunning = IsPresentationAppRunning;
    env.secondsSinceMidnight = SecondsSinceMidnight;
    env.desktopFolder = GetDesktopFolder;
    return env;
}

MainWindow::MainWindow(WindowEnvironment env)
    : m_env(std::move(env)), m_reportBox(std::make_unique<ReportBox>(*m_env.dialogs)), m_model(new QueueModel(this)),
      m_controller(m_model->queue()) {
    setObjectName("MainWindow");
    if (!m_env.secondsSinceMidnight)
        m_env.secondsSinceMidnight = SecondsSinceMidnight;
    m_busy.setOnChange([this](bool busy) { setPointer(busy ? Pointer::Wait : Pointer::Arrow); });
    buildControls();
    wireControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    setFixedSize(536 + kExtraWidth, 499 + kOptionsGrowth);
    QFont windowFont("Arial");
    windowFont.setPointSizeF(9);
    windowFont.setBold(true);
    setFont(windowFont);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setMouseTracking(true);
    installEventFilter(this);

    m_list = new QueueView(m_controller, m_env.programFolder, this);
    m_list->setObjectName("QueueList");
    m_list->setModel(m_model);
    m_list->setGeometry(Wider(TwipRect(120, 120, 7800, 2535)));
    m_list->setToolTip(kListTooltip);

    auto frame = [&](const char* name, const char* caption, QRect where) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        f->setGeometry(where);
        f->setAutoFillBackground(true);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        f->setStyleSheet(kFrameStyle);
        return f;
    };
    QRect options = Wider(TwipRect(120, 3720, 7800, 825));
    options.setHeight(options.height() + kOptionsGrowth);
    m_optionsFrame = frame("OptionsFrame", "Options", options);
    m_modeList = new QComboBox(m_optionsFrame);
    m_modeList->setObjectName("RenameMode");
    m_modeList->setGeometry(TwipRect(135, 315, 7380, 345));
    auto checkBox = [&](const char* name, const char* caption, int top) {
        auto* c = new QCheckBox(caption, m_optionsFrame);
        c->setObjectName(name);
        c->setGeometry(Px(7660), top, kExtraWidth - 8, 18);
        return c;
    };
    m_previewNames = checkBox("PreviewNames", "Preview names before copying", 13);
    m_errorsInListOnly = checkBox("ErrorsInListOnly", "Show errors in the list only", 55);
    // The reading options, under the mode list.
    auto readingOption = [&](const char* name, const char* caption, int top) {
        auto* c = new QCheckBox(caption, m_optionsFrame);
        c->setObjectName(name);
        c->setGeometry(Px(135), top, Px(7380), 18);
        return c;
    };
    m_lookInside = readingOption("LookInside", "Read text inside groups, tables and diagrams", 50);
    m_lookFurther = readingOption("LookFurther", "When there is no text, look further", 70);
    // The letters choice: its entries in the order of the Letters values.
    m_letters = new QComboBox(m_optionsFrame);
    m_letters->setObjectName("Letters");
    m_letters->setGeometry(Px(7660), 31, kExtraWidth - 12, 20);
    m_letters->addItems({"Basic letters only (accents dropped)", "Keep every letter", "Spell in plain Latin letters"});
    m_letters->setToolTip("Letters in names, for a title \"Présentation générale\" or \"Привет мир\":\n"
                          "Basic letters only: \"Prsentation gnrale\", \"?????? ???\"\n"
                          "Keep every letter: \"Présentation générale\", \"Привет мир\"\n"
                          "Spell in plain Latin letters: \"Presentation generale\", \"Privet mir\"");

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("Progress");
    m_progress->setGeometry(Lower(Wider(TwipRect(120, 6975, 7800, 405))));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    setProgress(0, "Progress Bar");

    QFont buttonFont("Arial");
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);
    auto button = [&](const char* name, const char* caption, QWidget* parent, QRect where) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setGeometry(where);
        b->setFont(buttonFont);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        return b;
    };
    m_addFiles = button("AddFiles", "Add PowerPoint File(s)", this, TwipRect(120, 2750, 3840, 405));
    m_addFolder = button("AddFolder", "Add All File(s) In Folder", this, Wider(TwipRect(4080, 2750, 3840, 405)));
    m_startRenaming = button("StartRenaming", "Start Renaming", this, Lower(Wider(TwipRect(120, 6450, 7800, 405))));
    m_clearList = button("ClearList", "Clear List", this, TwipRect(120, 3260, 3840, 405));
    m_loadSamples = button("LoadSamples", "Load Sample/Example Files", this, Wider(TwipRect(4080, 3260, 3840, 405)));

    m_outputFrame = frame("OutputFrame", "Save Results To This Folder", Lower(Wider(TwipRect(120, 4620, 7800, 810))));
    m_outputFolder = new QLineEdit(m_outputFrame);
    m_outputFolder->setObjectName("OutputFolder");
    m_outputFolder->setGeometry(TwipRect(240, 300, 6630, 345));
    m_browseOutput = button("BrowseOutput", "...", m_outputFrame, TwipRect(6960, 300, 600, 345));
    m_browseOutput->setFont(windowFont);

    m_pauseFrame = frame("PauseFrame", "Pause Between Each File", Lower(Wider(TwipRect(120, 5490, 7800, 825))));
    m_pause = new QLineEdit(m_pauseFrame);
    m_pause->setObjectName("Pause");
    m_pause->setGeometry(Wider(TwipRect(240, 300, 7335, 345)));

    // A frame's style sheet would otherwise give its controls the default font.
    for (QGroupBox* f : {m_optionsFrame, m_outputFrame, m_pauseFrame})
        for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != m_browseOutput)
                w->setFont(windowFont);

    // The list's context menu: the last run's account.
    m_saveReport = new QAction("Save Report...", m_list);
    m_saveReport->setObjectName("SaveReport");
    m_copyReport = new QAction("Copy Report", m_list);
    m_copyReport->setObjectName("CopyReport");
    m_list->addActions({m_saveReport, m_copyReport});
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_saveReport->setEnabled(false);
    m_copyReport->setEnabled(false);

    // The order in which Tab moves the focus: the option check boxes come after the mode list.
    QWidget* order[] = {m_list,      m_modeList,    m_lookInside,   m_lookFurther,  m_previewNames,
                        m_letters,   m_progress,    m_addFiles,     m_addFolder,    m_startRenaming,
                        m_clearList, m_loadSamples, m_outputFolder, m_browseOutput, m_pause};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void MainWindow::wireControls() {
    connect(m_addFiles, &QPushButton::clicked, this, [this] { handle([this] { addFilesClick(); }); });
    connect(m_startRenaming, &QPushButton::clicked, this, [this] { handle([this] { startRenamingClick(); }); });
    connect(m_clearList, &QPushButton::clicked, this, [this] { handle([this] { clearListClick(); }); });
    connect(m_loadSamples, &QPushButton::clicked, this, [this] { handle([this] { loadSamplesClick(); }); });
    connect(m_addFolder, &QPushButton::clicked, this, [this] { handle([this] { addFolderClick(); }); });
    connect(m_browseOutput, &QPushButton::clicked, this, [this] { handle([this] { browseOutputClick(); }); });

    // Every change is written at once; a store that refuses the write has no message of its own.
    auto save = [this](const char* key, const QString& value) {
        try {
            m_env.settings->SaveSetting(key, value.toStdString());
        } catch (...) {
        }
    };
    connect(m_modeList, &QComboBox::activated, this,
            [this, save](int) { save(settings::kRenameModeKey, m_modeList->currentText()); });
    connect(m_outputFolder, &QLineEdit::textChanged, this,
            [save](const QString& t) { save(settings::kOutputFolderKey, t); });
    connect(m_pause, &QLineEdit::textChanged, this, [save](const QString& t) { save(settings::kPauseKey, t); });
    connect(m_previewNames, &QCheckBox::toggled, this,
            [save](bool on) { save(settings::kPreviewNamesKey, on ? "1" : "0"); });
    connect(m_letters, &QComboBox::activated, this,
            [this, save](int) { save(settings::kLettersKey, LettersKeyValue(m_letters->currentIndex())); });
    // The run is told of every change; one under way takes what may change between files.
    connect(m_modeList, &QComboBox::currentIndexChanged, this, [this] { pushChoices(); });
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
    connect(m_lookInside, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_lookFurther, &QCheckBox::toggled, this, [this] { pushChoices(); });
    connect(m_saveReport, &QAction::triggered, this, [this] { saveReport(); });
    connect(m_copyReport, &QAction::triggered, this, [this] { copyReport(); });

    connect(m_list, &QueueView::pathsDropped, this,
            [this](const std::vector<std::string>& paths) { handle([&] { dropPaths(paths); }); });
    connect(m_list, &QueueView::removeRequested, this, [this] { removeSelectedEntry(); });
    connect(m_list, &QueueView::pointerMoved, this, [this] {
        if (!isBusy())
            setPointer(Pointer::Arrow);
    });

    RenameRun::Environment run;
    run.dialogs = m_env.dialogs;
    run.queue = &queue();
    run.busy = &m_busy;
    run.appFactory = m_env.appFactory;
    run.presentationAppRunning = m_env.presentationAppRunning;
    run.secondsSinceMidnight = m_env.secondsSinceMidnight;
    m_run = new RenameRun(std::move(run), this);
    pushChoices();
    connect(m_run, &RenameRun::progressChanged, this,
            [this](int value, const QString& text) { setProgress(value, text.toStdString()); });
    connect(m_run, &RenameRun::workingChanged, this,
            [this](bool working) { m_startRenaming->setText(working ? "Stop Renaming" : "Start Renaming"); });
    connect(m_run, &RenameRun::errorBoxesTurnedOff, this, [this] { m_errorsInListOnly->setChecked(true); });
    connect(m_run, &RenameRun::started, this, [this] { m_model->clearOutcomes(); });
    connect(m_run, &RenameRun::fileDone, this,
            [this](int position, const FileOutcome& outcome) { m_model->setOutcome(position, outcome); });
    connect(m_run, &RenameRun::reportChanged, this, [this] {
        bool any = !m_run->report().empty();
        m_saveReport->setEnabled(any);
        m_copyReport->setEnabled(any);
    });
}

bool MainWindow::formLoad() {
    StepGuard guard(location::kFormLoad, *m_reportBox);
    SettingsStore& store = *m_env.settings;
    guard.step(102, [&] { applySkin(); });
    bool hand = false;
    guard.step(104, [&] { hand = PathExists(m_env.programFolder + "/HAND-M.CUR"); });
    if (hand)
        guard.step(106, [&] {
            m_handCursor = LoadCursor(m_env.programFolder + "/HAND-M.CUR");
            if (!m_handCursor)
                throw StepFailure("Invalid picture");
        });
    guard.step(108, [&] {
        openHomePageSometimes();
        if (store.GetSetting(settings::kSnapshot, "").empty())
            BuildSampleList(m_env.programFolder, store, [this] { pumpEvents(); });
    });
    guard.step(126, [&] {
        setWindowTitle(kProductTitle);
        setWindowIcon(QIcon(Q(m_env.programFolder + "/deckwright.png")));
        m_appTitle = ShortenedTitle(kProductTitle);
        m_run->setAppTitle(m_appTitle);
        QApplication::setApplicationDisplayName(Q(m_appTitle));
    });
    guard.step(128, [&] { m_list->header()->setVisible(true); });
    guard.step(130, [&] {
        m_list->setColumnWidth(0, Px(7000));
        m_list->header()->setStretchLastSection(true); // "New Name" takes the rest of the width
    });
    int number = 132;
    for (const char* mode : kRenameModeTexts) {
        guard.step(number, [&] { m_modeList->addItem(mode); });
        number = std::min(number + 2, 142); // the title mode shares the last entry's step
    }
    guard.step(144, [&] {
        m_modeList->setCurrentIndex(
            m_modeList->findText(Q(store.GetSetting(settings::kRenameModeKey, kRenameModeTexts[0])), Qt::MatchExactly));
    });
    bool installed = true;
    guard.step(146, [&] {
        auto factory = m_env.appFactory ? m_env.appFactory : BuiltInPresentationAppFactory(NeverCancelled());
        auto app = factory();
        installed = app.ok() && app.value() != nullptr;
    });
    if (!installed) {
        m_env.dialogs->message(m_appTitle.empty() ? kProductTitle : m_appTitle, kNotInstalled, Dialogs::Icon::None);
        return false;
    }
    guard.step(148, [&] {
        std::string desktop = m_env.desktopFolder ? m_env.desktopFolder() : GetDesktopFolder();
        m_outputFolder->setText(Q(store.GetSetting(settings::kOutputFolderKey, desktop)));
    });
    guard.step(150, [&] { m_pause->setText(Q(store.GetSetting(settings::kPauseKey, "2"))); });
    // The option check boxes, stored as "1" or "0".
    guard.step(152, [&] {
        m_previewNames->setChecked(store.GetSetting(settings::kPreviewNamesKey, "0") == "1");
        // Before the list, a check box kept every letter: its "1" reads as that choice.
        std::string letters = store.GetSetting(settings::kLettersKey, "");
        if (letters.empty())
            letters = store.GetSetting(settings::kKeepLettersKey, "0") == "1" ? "keep" : "basic";
        m_letters->setCurrentIndex(letters == "keep" ? 1 : letters == "latin" ? 2 : 0);
        m_lookInside->setChecked(store.GetSetting(settings::kLookInsideKey, "0") == "1");
        m_lookFurther->setChecked(store.GetSetting(settings::kLookFurtherKey, "0") == "1");
        m_errorsInListOnly->setChecked(store.GetSetting(settings::kErrorsInListOnlyKey, "0") == "1");
    });
    return true;
}

void MainWindow::applySkin() {
    std::string skin = m_env.programFolder + "/x/o.cjs";
    if (!IsExistingFile(skin))
        return;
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
    int n = static_cast<int>(std::floor(r * 100)) + 1;
    if (n == 7 && !m_env.homePage.empty())
        m_env.dialogs->openUrl(m_env.homePage);
}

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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const QObject* buttons[] = {m_addFiles,    m_startRenaming, m_clearList,
                                    m_loadSamples, m_addFolder,     m_browseOutput};
        bool overButton = std::find(std::begin(buttons), std::end(buttons), watched) != std::end(buttons);
        bool overBackground =
            watched == this || watched == m_optionsFrame || watched == m_outputFrame || watched == m_pauseFrame;
        if (!isBusy() && overButton)
            setPointer(Pointer::Hand);
        else if (!isBusy() && overBackground)
            setPointer(Pointer::Arrow);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::pushChoices() {
    RenameRun::Choices c;
    c.mode = static_cast<RenameMode>(std::max(0, m_modeList->currentIndex()));
    c.outputFolder = m_outputFolder->text().toStdString();
    c.pauseText = m_pause->text().toStdString();
    c.letters = static_cast<Letters>(std::max(0, m_letters->currentIndex()));
    c.lookInside = m_lookInside->isChecked();
    c.lookFurther = m_lookFurther->isChecked();
    c.previewNames = m_previewNames->isChecked();
    c.errorsInListOnly = m_errorsInListOnly->isChecked();
    m_run->setChoices(c);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Work in progress stops at once; its working copy is removed on the way out.
    m_closing = true;
    m_run->cancel();
    event->accept();
    if (m_handlerDepth > 0)
        hide();
}

void MainWindow::handle(const std::function<void()>& body) {
    ++m_handlerDepth;
    try {
        body();
    } catch (const Cancelled&) {
        // The window was closed while this handler let events run.
    } catch (...) {
        // Handlers report their own failures; nothing may escape into the event loop.
    }
    --m_handlerDepth;
    if (m_closing && m_handlerDepth == 0)
        QCoreApplication::quit();
}

void MainWindow::pumpEvents() {
    QCoreApplication::processEvents();
    if (m_closing)
        throw Cancelled{};
}

void MainWindow::setProgress(int value, const std::string& text) {
    m_progress->setValue(value);
    m_progressText = text;
    QString format = Q(text);
    m_progress->setFormat(format.replace('%', "%%"));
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

void MainWindow::removeSelectedEntry() {
    m_controller.RemoveSelected(selectedPosition(), isBusy());
}

void MainWindow::dropPaths(const std::vector<std::string>& paths) {
    QueueDroppedPaths(paths, queue(), *m_reportBox, [this] { pumpEvents(); });
}

void MainWindow::queueStartupPaths(const std::vector<std::string>& paths) {
    if (!paths.empty())
        handle([&] { dropPaths(paths); });
}

void MainWindow::addFilesClick() {
    StepGuard guard(location::kAddFilesClick, *m_reportBox);
    std::vector<std::string> chosen;
    // A fresh dialog for every showing, with its title and filters.
    guard.step(112, [&] {
        chosen = m_env.dialogs->openFiles("Add File(s) - Hold Ctrl to select multiple files",
                                          {"Presentations (*.p* *.odp *.otp *.fodp)", "All Files (*)"});
    });
    if (chosen.empty())
        return; // cancelled
    if (chosen.size() == 1) {
        guard.step(122, [&] { queue().Add(chosen.front()); });
        return;
    }
    guard.step(126, [&] {
        for (const std::string& path : chosen) {
            std::string tidy;
            guard.step(136, [&] { tidy = path; });
            guard.step(138, [&] { tidy = TidyPath(tidy); });
            guard.step(140, [&] { queue().Add(tidy); });
        }
    });
}

void MainWindow::startRenamingClick() {
    m_run->pressed();
}

bool MainWindow::runInProgress() const {
    return m_run->inProgress();
}

void MainWindow::saveReport() {
    std::string path = m_env.dialogs->saveFile("Save Report", m_outputFolder->text().toStdString() + "report.csv",
                                               {"CSV Files (*.csv)", "All Files (*)"});
    if (path.empty())
        return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    WriteOutcomesCsv(file, m_run->report());
    file.close();
    if (!file)
        m_env.dialogs->message(m_appTitle, "The report could not be written to " + path + ".", Dialogs::Icon::Warning);
}

void MainWindow::copyReport() {
    QGuiApplication::clipboard()->setText(Q(OutcomesCsv(m_run->report())));
}

const std::vector<FileOutcome>& MainWindow::runReport() const {
    return m_run->report();
}

void MainWindow::clearListClick() {
    StepGuard guard(location::kClearListClick, *m_reportBox);
    guard.step(100, [&] { m_controller.ClearUnlessBusy(isBusy()); });
}

void MainWindow::loadSamplesClick() {
    StepGuard guard(location::kLoadSamplesClick, *m_reportBox);
    guard.step(100, [&] {
        LoadSampleFiles(queue(), *m_env.settings, [this] { pumpEvents(); });
        auto answer = m_env.dialogs->question(m_appTitle,
                                              "Would you like this software to open the folder where these sample "
                                              "files are stored (so that you can view them before working with them)?");
        if (answer == Dialogs::Answer::Yes)
            m_env.dialogs->openFolder(m_env.programFolder + "/Samples/");
    });
}

void MainWindow::addFolderClick() {
    StepGuard guard(location::kAddFolderClick, *m_reportBox);
    SettingsStore& store = *m_env.settings;
    std::string extension;
    guard.step(100, [&] {
        // Cancel gives the empty text here, as it always did.
        extension = m_env.dialogs
                        ->input("Enter file extension to load:\r\r(* for all files, txt for all txt files, "
                                "doc for all doc files, etc.)",
                                m_appTitle, store.GetSetting(settings::kFolderExtensionKey, "ppt"))
                        .value_or("");
        if (!extension.empty())
            store.SaveSetting(settings::kFolderExtensionKey, extension);
    });
    if (extension.empty())
        return; // cancelled
    std::string folder;
    guard.step(
        104, [&] { folder = m_env.dialogs->pickFolder(kSelectFolder, store.GetSetting(settings::kAddFolderKey, "")); });
    if (folder.empty())
        return; // cancelled
    std::string chosen;
    guard.step(333, [&] { chosen = folder; });
    guard.step(334, [&] { store.SaveSetting(settings::kAddFolderKey, chosen); });
    std::optional<BusyState::Hold> busy;
    guard.step(112, [&] { busy.emplace(m_busy); });
    guard.step(114, [&] { QueueFolderTree(chosen, extension, queue(), *m_reportBox, [this] { pumpEvents(); }); });
    guard.step(136, [&] { busy.reset(); });
}

void MainWindow::browseOutputClick() {
    StepGuard guard(location::kBrowseOutputClick, *m_reportBox);
    std::string folder;
    guard.step(100, [&] {
        std::string last = m_env.settings->GetSetting(settings::kOutputPickerKey, "");
        folder = m_env.dialogs->pickFolder(kSelectFolder, last);
    });
    if (folder.empty())
        return; // cancelled
    bool endsWithSeparator = false;
    guard.step(104, [&] {
        m_env.settings->SaveSetting(settings::kOutputPickerKey, folder);
        endsWithSeparator = folder.back() == '/';
    });
    if (!endsWithSeparator)
        guard.step(106, [&] { m_outputFolder->setText(Q(folder + "/")); });
    else
        guard.step(108, [&] { m_outputFolder->setText(Q(folder)); });
}

} // namespace deckwright
