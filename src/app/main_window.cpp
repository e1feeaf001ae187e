// Form1: layout from the control table, start-up, pointer rules, and the handlers of buttons and list.
#include "app/main_window.h"

#include "engine/numeric.h"
#include "engine/paths.h"
#include "engine/rename_file.h"
#include "engine/text_rules.h"
#include "queue/folder_walk.h"
#include "samples/sample_list.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <dirent.h>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace deckwright {

namespace {

// Twips to pixels at 96 dpi.
int Px(int twips) {
    return twips / 15;
}
QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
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

std::string GetDesktopFolder() {
    std::string path;
    if (const char* env = std::getenv("XDG_DESKTOP_DIR"); env && *env)
        path = env;
    else
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    if (path.empty())
        throw StepFailure("The desktop folder cannot be determined");
    return path.back() == '/' ? path : path + "/";
}

bool IsPresentationAppRunning() {
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool running = false;
    uid_t me = ::getuid();
    while (dirent* e = ::readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        std::string base = std::string("/proc/") + e->d_name;
        std::ifstream status(base + "/status");
        std::string line, name;
        bool mine = false;
        while (std::getline(status, line)) {
            if (line.rfind("Name:", 0) == 0)
                name = line.substr(line.find_first_not_of(" \t", 5));
            if (line.rfind("Uid:", 0) == 0)
                mine = std::stoul(line.substr(4)) == me;
        }
        // The kernel cuts process names at 15 characters.
        if (mine && (name == "soffice.bin" || name == "POWERPNT.EXE" || name == "powerpnt.exe")) {
            running = true;
            break;
        }
    }
    ::closedir(proc);
    return running;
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
    env.secondsSinceMidnight = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    env.desktopFolder = GetDesktopFolder;
    return env;
}

// ---------------------------------------------------------------------------------------------------------------
// ListView1

QueueView::QueueView(MainWindow& window) : QTreeView(&window), m_window(window) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false); // rows are never dragged out to other programs
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // drops arrive at the viewport
    setDropIndicatorShown(false);
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {
bool HasFileList(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& u : data->urls())
        if (u.isLocalFile())
            return true;
    return false;
}
} // namespace

void QueueView::dragEnterEvent(QDragEnterEvent* event) {
    if (HasFileList(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore(); // no file list: the pointer shows that nothing can be dropped
}

void QueueView::dragMoveEvent(QDragMoveEvent* event) {
    if (HasFileList(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QueueView::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile())
            paths.push_back(u.toLocalFile().toStdString());
    event->acceptProposedAction();
    m_window.handle([&] { m_window.dropPaths(paths); });
}

void QueueView::mousePressEvent(QMouseEvent* event) {
    m_window.m_controller.MouseDown();
    QTreeView::mousePressEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) {
        m_window.m_controller.ItemClick(m_window.selectedPosition());
        // The drag pointer is read from beside the program at each click; without it the default pointer shows.
        m_window.m_dragCursor = LoadCursor(m_window.m_env.programFolder + "/drag.ico");
        if (m_window.m_dragCursor)
            viewport()->setCursor(*m_window.m_dragCursor);
        else
            viewport()->unsetCursor();
    }
}

void QueueView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_window.isBusy())
        m_window.setPointer(MainWindow::Pointer::Arrow);
    if (!m_window.m_controller.mouseButtonDown()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    QModelIndex under = indexAt(event->position().toPoint());
    int screenTop = screen() ? screen()->geometry().top() : 0;
    int screenY = static_cast<int>(event->globalPosition().y()) - screenTop;
    ReorderStep step = m_window.m_controller.MouseMove(under.isValid() ? under.row() + 1 : 0, screenY);
    if (step.selectPosition)
        m_window.selectPosition(step.selectPosition);
    if (step.ensureVisible)
        scrollTo(model()->index(step.ensureVisible - 1, 0));
}

void QueueView::mouseReleaseEvent(QMouseEvent* event) {
    m_window.m_controller.MouseUp();
    viewport()->unsetCursor();
    QTreeView::mouseReleaseEvent(event);
}

void QueueView::mouseDoubleClickEvent(QMouseEvent*) {
    m_window.removeSelectedEntry();
}

void QueueView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        m_window.removeSelectedEntry();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------
// Form1

MainWindow::MainWindow(WindowEnvironment env)
    : m_env(std::move(env)), m_reportBox(std::make_unique<ReportBox>(*m_env.dialogs)), m_model(new QueueModel(this)),
      m_controller(m_model->queue()) {
    setObjectName("Form1");
    buildControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    setFixedSize(536, 499);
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

    m_list = new QueueView(*this);
    m_list->setObjectName("ListView1");
    m_list->setModel(m_model);
    m_list->setGeometry(TwipRect(120, 120, 7800, 2535));
    m_list->setToolTip(kListTooltip);

    auto frame = [&](const char* name, const char* caption, QRect where) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        f->setGeometry(where);
        f->setAutoFillBackground(true);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        return f;
    };
    m_frame1 = frame("Frame1", "Options", TwipRect(120, 3720, 7800, 825));
    m_combo1 = new QComboBox(m_frame1);
    m_combo1->setObjectName("Combo1");
    m_combo1->setGeometry(TwipRect(135, 315, 7380, 345));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setGeometry(TwipRect(120, 6975, 7800, 405));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    setProgress(0, "Progress Bar");

    QFont buttonFont("Arial");
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);
    auto button = [&](int index, const char* caption, QWidget* parent, QRect where) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString("PushButton%1").arg(index));
        b->setGeometry(where);
        b->setFont(buttonFont);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        m_buttons[index - 1] = b;
        return b;
    };
    button(1, "Add PowerPoint File(s)", this, TwipRect(120, 2750, 3840, 405));
    button(5, "Add All File(s) In Folder", this, TwipRect(4080, 2750, 3840, 405));
    button(2, "Start Renaming", this, TwipRect(120, 6450, 7800, 405));
    button(3, "Clear List", this, TwipRect(120, 3260, 3840, 405));
    button(4, "Load Sample/Example Files", this, TwipRect(4080, 3260, 3840, 405));

    m_frame2 = frame("Frame2", "Save Results To This Folder", TwipRect(120, 4620, 7800, 810));
    m_text1 = new QLineEdit(m_frame2);
    m_text1->setObjectName("Text1");
    m_text1->setGeometry(TwipRect(240, 300, 6630, 345));
    button(6, "...", m_frame2, TwipRect(6960, 300, 600, 345));
    m_buttons[5]->setFont(windowFont);

    m_frame3 = frame("Frame3", "Pause Between Each File", TwipRect(120, 5490, 7800, 825));
    m_text2 = new QLineEdit(m_frame3);
    m_text2->setObjectName("Text2");
    m_text2->setGeometry(TwipRect(240, 300, 7335, 345));

    // Tab order of the control table.
    QWidget* order[] = {m_list,       m_combo1,     m_progress, m_buttons[0], m_buttons[4], m_buttons[1],
                        m_buttons[2], m_buttons[3], m_text1,    m_buttons[5], m_text2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(m_buttons[0], &QPushButton::clicked, this, [this] { handle([this] { pushButton1Click(); }); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { handle([this] { pushButton2Click(); }); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { handle([this] { pushButton3Click(); }); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { handle([this] { pushButton4Click(); }); });
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { handle([this] { pushButton5Click(); }); });
    connect(m_buttons[5], &QPushButton::clicked, this, [this] { handle([this] { pushButton6Click(); }); });

    // Every change is written at once; a store that refuses the write has no message of its own.
    auto save = [this](const char* key, const QString& value) {
        try {
            m_env.settings->SaveSetting(key, value.toStdString());
        } catch (...) {
        }
    };
    connect(m_combo1, &QComboBox::activated, this,
            [this, save](int) { save(settings::kCombo1, m_combo1->currentText()); });
    connect(m_text1, &QLineEdit::textChanged, this, [save](const QString& t) { save(settings::kText1, t); });
    connect(m_text2, &QLineEdit::textChanged, this, [save](const QString& t) { save(settings::kText2, t); });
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
        QApplication::setApplicationDisplayName(Q(m_appTitle));
    });
    guard.step(128, [&] { m_list->header()->setVisible(true); });
    guard.step(130, [&] { m_list->setColumnWidth(0, Px(7000)); });
    int number = 132;
    for (const char* mode : kRenameModeTexts) {
        guard.step(number, [&] { m_combo1->addItem(mode); });
        number += 2;
    }
    guard.step(144, [&] {
        m_combo1->setCurrentIndex(
            m_combo1->findText(Q(store.GetSetting(settings::kCombo1, kRenameModeTexts[0])), Qt::MatchExactly));
    });
    bool installed = true;
    guard.step(146, [&] {
        auto app = m_env.appFactory ? m_env.appFactory() : Result<std::unique_ptr<PresentationApp>>(fail("none"));
        installed = app.ok() && app.value() != nullptr;
    });
    if (!installed) {
        m_env.dialogs->message(m_appTitle.empty() ? kProductTitle : m_appTitle, kNotInstalled, Dialogs::Icon::None);
        return false;
    }
    guard.step(148, [&] {
        std::string desktop = m_env.desktopFolder ? m_env.desktopFolder() : GetDesktopFolder();
        m_text1->setText(Q(store.GetSetting(settings::kText1, desktop)));
    });
    guard.step(150, [&] { m_text2->setText(Q(store.GetSetting(settings::kText2, "2"))); });
    return true;
}

void MainWindow::applySkin() {
    std::string skin = m_env.programFolder + "/x/o.cjs";
    if (!IsExistingFile(skin))
        return;
    QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{this, m_frame1, m_frame2, m_frame3}) {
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
        bool overButton = std::find(std::begin(m_buttons), std::end(m_buttons), watched) != std::end(m_buttons);
        bool overBackground = watched == this || watched == m_frame1 || watched == m_frame2 || watched == m_frame3;
        if (!isBusy() && overButton)
            setPointer(Pointer::Hand);
        else if (!isBusy() && overBackground)
            setPointer(Pointer::Arrow);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Work in progress stops before its next step; its working copy is removed on the way out.
    m_closing = true;
    RequestCancel();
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
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void MainWindow::selectPosition(int position) {
    QModelIndex index = m_model->index(position - 1, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindow::removeSelectedEntry() {
    m_controller.RemoveSelected(selectedPosition(), isBusy());
}

void MainWindow::dropPaths(const std::vector<std::string>& paths) {
    QueueDroppedPaths(paths, queue(), *m_reportBox, [this] { pumpEvents(); });
}

void MainWindow::pushButton1Click() {
    StepGuard guard(location::kPushButton1, *m_reportBox);
    std::vector<std::string> chosen;
    // The dialog is made fresh for every showing (104 to 110), with its title and filters.
    guard.step(112, [&] {
        chosen = m_env.dialogs->openFiles("Add File(s) - Hold Ctrl to select multiple files",
                                          {"PowerPoint Files (*.p*)", "All Files (*.*)"});
    });
    if (chosen.empty())
        return; // 114: cancelled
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

bool MainWindow::warnIfPresentationAppOpen() {
    if (!m_env.presentationAppRunning || !m_env.presentationAppRunning())
        return false;
    std::string text = "PowerPoint may be open. It is recommended that you close PowerPoint first.\r"
                       "Use Ctrl+Alt+Del > Task Manager > POWERPNT.EXE if necessary.\r\n\r\n"
                       "Would you like to proceed anyway?";
    return m_env.dialogs->question(m_appTitle, text) == Dialogs::Answer::No;
}

std::string MainWindow::askNumber(const std::string& prompt, const std::string& title, StepGuard& guard, int first) {
    std::string answer;
    guard.step(first, [&] { answer = m_env.dialogs->input(prompt, title, "1"); });
    while (!IsNumericText(answer)) {
        guard.step(first + 4, [&] { m_env.dialogs->message(m_appTitle, "Must be numeric.", Dialogs::Icon::None); });
        guard.step(first, [&] { answer = m_env.dialogs->input(prompt, title, "1"); });
    }
    return answer;
}

void MainWindow::pauseSeconds(int seconds) {
    auto clock = m_env.secondsSinceMidnight ? m_env.secondsSinceMidnight
                                            : [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    double t0 = clock();
    for (;;) {
        double now = clock();
        if (now - t0 >= seconds || now < t0) // a wait that crosses midnight ends there
            return;
        pumpEvents();
        QThread::msleep(10);
    }
}

void MainWindow::pushButton2Click() {
    StepGuard guard(location::kPushButton2, *m_reportBox);
    if (m_runInProgress)
        return; // 100: a press during a run is ignored
    guard.step(102, [&] { m_runInProgress = true; });
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{m_runInProgress};

    bool go = false;
    guard.step(104, [&] {
        if (queue().Count() == 0)
            m_env.dialogs->message(m_appTitle, "No files added.", Dialogs::Icon::None);
        else
            go = true;
    });
    if (!go)
        return;
    go = false;
    guard.step(106, [&] {
        if (!FolderExists(m_text1->text().toStdString()))
            m_env.dialogs->message(m_appTitle, "Folder does not exist. Please select another folder.",
                                   Dialogs::Icon::None);
        else
            go = true;
    });
    if (!go)
        return;
    bool abandon = false;
    guard.step(108, [&] { abandon = warnIfPresentationAppOpen(); });
    if (abandon)
        return;
    guard.step(110, [&] { setPointer(Pointer::Wait); });
    std::string xAnswer = askNumber("Enter X", "Input X", guard, 112);
    std::string yAnswer;
    bool askY = false;
    guard.step(120, [&] { askY = m_combo1->currentIndex() == static_cast<int>(RenameMode::SlideY); });
    if (askY)
        yAnswer = askNumber("Enter Y", "Input Y", guard, 122);

    guard.step(130, [&] {
        int count = queue().Count();
        if (count > 32767)
            throw StepFailure("Overflow");
        ResetCancel();
        for (int i = 1; i <= count; ++i) {
            // Entries may have been removed meanwhile: the run ends with the queue.
            if (i > queue().Count())
                break;
            std::string path;
            guard.step(132, [&] { path = queue().Item(i); });
            guard.step(134, [&] { m_progress->setValue(static_cast<int>(std::floor(100.0 * i / count))); });
            guard.step(136, [&] { setProgress(m_progress->value(), "Processing: " + FileNameOf(path)); });
            guard.step(138, [&] { pumpEvents(); });
            auto renameOne = [&](int x, int y) {
                RenameEnvironment env;
                std::string mode = m_combo1->currentText().toStdString();
                env.modeText = [mode] { return mode; };
                env.appFactory = m_env.appFactory;
                std::string out = m_text1->text().toStdString();
                // Reading and copying run off the interface thread; reports are shown in order afterwards.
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
                if (m_closing)
                    throw Cancelled{};
                reports.replayTo(*m_reportBox);
            };
            if (yAnswer.empty()) {
                guard.step(146, [&] {
                    auto x = ToInt32(xAnswer);
                    if (!x)
                        throw StepFailure("Overflow");
                    renameOne(*x, 0);
                });
            } else {
                guard.step(148, [&] {
                    auto x = ToInt32(xAnswer), y = ToInt32(yAnswer);
                    if (!x || !y)
                        throw StepFailure("Overflow");
                    renameOne(*x, *y);
                });
            }
            guard.step(150, [&] {
                auto pause = ToInt16(m_text2->text().toStdString());
                if (!pause)
                    throw StepFailure(IsNumericText(m_text2->text().toStdString()) ? "Overflow" : "Type mismatch");
                pauseSeconds(*pause);
            });
            guard.step(152, [&] { setPointer(Pointer::Wait); });
        }
    });
    guard.step(156, [&] { setPointer(Pointer::Arrow); });
    guard.step(158, [&] { m_progress->setValue(0); });
    guard.step(160, [&] { setProgress(0, "Progress Bar"); });
    guard.step(162, [&] { m_env.dialogs->message(m_appTitle, "Done.", Dialogs::Icon::None); });
}

void MainWindow::pushButton3Click() {
    StepGuard guard(location::kPushButton3, *m_reportBox);
    guard.step(100, [&] { m_controller.ClearUnlessBusy(isBusy()); });
}

void MainWindow::pushButton4Click() {
    StepGuard guard(location::kPushButton4, *m_reportBox);
    guard.step(100, [&] {
        LoadSampleFiles(queue(), *m_env.settings, [this] { pumpEvents(); });
        auto answer = m_env.dialogs->question(m_appTitle,
                                              "Would you like this software to open the folder where these sample "
                                              "files are stored (so that you can view them before working with them)?");
        if (answer == Dialogs::Answer::Yes)
            m_env.dialogs->openFolder(m_env.programFolder + "/Samples/");
    });
}

void MainWindow::pushButton5Click() {
    StepGuard guard(location::kPushButton5, *m_reportBox);
    SettingsStore& store = *m_env.settings;
    std::string extension;
    guard.step(100, [&] {
        extension = m_env.dialogs->input("Enter file extension to load:\r\r(* for all files, txt for all txt files, "
                                         "doc for all doc files, etc.)",
                                         m_appTitle, store.GetSetting(settings::kExtension, "ppt"));
        if (!extension.empty())
            store.SaveSetting(settings::kExtension, extension);
    });
    if (extension.empty())
        return; // 102
    std::string folder;
    guard.step(104,
               [&] { folder = m_env.dialogs->pickFolder(kSelectFolder, store.GetSetting(settings::kLastFolder, "")); });
    if (folder.empty())
        return; // 106
    std::string chosen;
    guard.step(333, [&] { chosen = folder; });
    guard.step(334, [&] { store.SaveSetting(settings::kLastFolder, chosen); });
    guard.step(112, [&] { setPointer(Pointer::Wait); });
    guard.step(114, [&] { QueueFolderTree(chosen, extension, queue(), *m_reportBox, [this] { pumpEvents(); }); });
    guard.step(136, [&] { setPointer(Pointer::Arrow); });
}

void MainWindow::pushButton6Click() {
    StepGuard guard(location::kPushButton6, *m_reportBox);
    std::string folder;
    guard.step(100, [&] {
        std::string last = m_env.settings->GetSetting(settings::kLastFolderDot, "");
        folder = m_env.dialogs->pickFolder(kSelectFolder, last);
    });
    if (folder.empty())
        return; // 102
    bool endsWithSeparator = false;
    guard.step(104, [&] {
        m_env.settings->SaveSetting(settings::kLastFolderDot, folder);
        endsWithSeparator = folder.back() == '/';
    });
    if (!endsWithSeparator)
        guard.step(106, [&] { m_text1->setText(Q(folder + "/")); });
    else
        guard.step(108, [&] { m_text1->setText(Q(folder)); });
}

} // namespace deckwright
