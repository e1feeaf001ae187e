// The list view's mouse, key and drop handling; the rules themselves are the QueueController's.
#include "app/queue_view.h"

#include <QResizeEvent>
#include <cmath>

#include "app/queue_model.h"
#include "samples/sample_list.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace deckwright {

namespace {

bool HasFileList(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& u : data->urls())
        if (u.isLocalFile())
            return true;
    return false;
}

std::optional<QCursor> LoadDragCursor(const std::string& path) {
    if (!PathExists(path))
        return std::nullopt;
    QPixmap picture(QString::fromStdString(path));
    if (picture.isNull())
        return std::nullopt;
    return QCursor(picture, picture.width() / 4, 0);
}

} // namespace

int NaturalCompare(const QString& a, const QString& b) {
    // Runs of digits compare by their value, the rest letter by letter ignoring case; Qt's collator does this only
    // where ICU backs it.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            QStringView digitsA = QStringView(a).sliced(i, endA - i), digitsB = QStringView(b).sliced(j, endB - j);
            while (digitsA.size() > 1 && digitsA.front() == u'0')
                digitsA = digitsA.sliced(1);
            while (digitsB.size() > 1 && digitsB.front() == u'0')
                digitsB = digitsB.sliced(1);
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size() ? -1 : 1;
            if (int c = digitsA.compare(digitsB); c != 0)
                return c;
            i = endA;
            j = endB;
            continue;
        }
        if (int c = QStringView(a).sliced(i, 1).compare(QStringView(b).sliced(j, 1), Qt::CaseInsensitive); c != 0)
            return c;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

bool NaturalOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return NaturalCompare(left.data().toString(), right.data().toString()) < 0;
}

QueueView::QueueView(QueueController& controller, std::string programFolder, QWidget* parent)
    : QTreeView(parent), m_controller(controller), m_programFolder(std::move(programFolder)),
      m_order(new NaturalOrder(this)) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false); // rows are never dragged out to other programs
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // drops arrive at the viewport
    setDropIndicatorShown(false);
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &QueueView::onHeaderClicked);
    // Paths keep their end, the file's name, when the column is too narrow for them.
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void QueueView::setQueueModel(QueueModel* model) {
    m_order->setSourceModel(model);
    setModel(m_order);
}

QModelIndex QueueView::indexOfPosition(int position, int column) const {
    if (!m_order->sourceModel())
        return {};
    return m_order->mapFromSource(m_order->sourceModel()->index(position - 1, column));
}

int QueueView::positionOf(const QModelIndex& index) const {
    return index.isValid() ? m_order->mapToSource(index).row() + 1 : 0;
}

void QueueView::onHeaderClicked(int column) {
    if (m_order->sortColumn() != column) {
        m_order->sort(column, Qt::AscendingOrder);
    } else if (m_order->sortOrder() == Qt::AscendingOrder) {
        m_order->sort(column, Qt::DescendingOrder);
    } else {
        m_order->sort(-1); // the queue's own order, which decides who gets "(2)"
    }
    header()->setSortIndicatorShown(sorted());
    if (sorted())
        header()->setSortIndicator(m_order->sortColumn(), m_order->sortOrder());
}

void QueueView::startFollowing() {
    m_following = true;
    m_followedScroll = verticalScrollBar()->value();
}

void QueueView::follow(int position) {
    QModelIndex row = indexOfPosition(position);
    if (!row.isValid())
        return;
    if (verticalScrollBar()->value() != m_followedScroll)
        m_following = false; // the user scrolled
    if (!m_following && viewport()->rect().intersects(visualRect(row)))
        m_following = true; // back in sight
    if (!m_following)
        return;
    scrollTo(row, QAbstractItemView::EnsureVisible);
    m_followedScroll = verticalScrollBar()->value();
}

int QueueView::selectedPosition() const {
    std::vector<int> positions = selectedPositions();
    return positions.empty() ? 0 : positions.front();
}

std::vector<int> QueueView::selectedPositions() const {
    std::vector<int> positions;
    for (const QModelIndex& row : selectionModel()->selectedRows())
        positions.push_back(positionOf(row));
    std::sort(positions.begin(), positions.end());
    return positions;
}

void QueueView::selectPosition(int position) {
    selectionModel()->setCurrentIndex(indexOfPosition(position),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString PlainToolTip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

bool QueueView::viewportEvent(QEvent* event) {
    // A row without a tooltip of its own shows the list's, as the empty part of the list does. A row's tooltip
    // holds what decks and file names say: it is shown as the plain text it is, so that no markup in it is ever
    // rendered (an image tag would have Qt read any file it names).
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QModelIndex index = indexAt(help->pos());
        QString own = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        QToolTip::showText(help->globalPos(), own.isEmpty() ? toolTip() : PlainToolTip(own), this);
        return true;
    }
    return QTreeView::viewportEvent(event);
}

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
    emit pathsDropped(paths);
}

void QueueView::endDrag() {
    if (!m_controller.mouseButtonDown())
        return;
    m_controller.MouseUp();
    viewport()->unsetCursor();
    m_movedDuringPress = false;
}

void QueueView::mousePressEvent(QMouseEvent* event) {
    // Only the left button moves an entry: a right press opens the menu, whose release the list never sees.
    // Shift and Ctrl extend the selection; they never move an entry.
    // A sorted list shows another order than the queue's: nothing is moved in it.
    if (event->button() != Qt::LeftButton || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ||
        sorted()) {
        endDrag();
        QTreeView::mousePressEvent(event);
        return;
    }
    m_controller.MouseDown();
    m_movedDuringPress = false;
    QTreeView::mousePressEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) {
        m_controller.ItemClick(selectedPosition());
        // Without drag.ico the default pointer shows.
        m_dragCursor = LoadDragCursor(m_programFolder + "/drag.ico");
        if (m_dragCursor)
            viewport()->setCursor(*m_dragCursor);
        else
            viewport()->unsetCursor();
    }
}

void QueueView::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved();
    // A move with the left button up ends any drag whose release went elsewhere (a menu, another window).
    if (m_controller.mouseButtonDown() && !(event->buttons() & Qt::LeftButton))
        endDrag();
    if (!m_controller.mouseButtonDown()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    QModelIndex under = indexAt(event->position().toPoint());
    int screenTop = screen() ? screen()->geometry().top() : 0;
    int screenY = static_cast<int>(event->globalPosition().y()) - screenTop;
    ReorderStep step = m_controller.MouseMove(positionOf(under), screenY);
    if (step.exchanged)
        m_movedDuringPress = true;
    if (step.selectPosition)
        selectPosition(step.selectPosition);
    if (step.ensureVisible)
        scrollTo(indexOfPosition(step.ensureVisible));
}

void QueueView::mouseReleaseEvent(QMouseEvent* event) {
    m_controller.MouseUp();
    viewport()->unsetCursor();
    QTreeView::mouseReleaseEvent(event);
    // The view would select the row now under the pointer, which after a scroll is not the moved entry.
    if (m_movedDuringPress && m_controller.draggedPosition() > 0)
        selectPosition(m_controller.draggedPosition());
    m_movedDuringPress = false;
}

void QueueView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A planned name is typed over where it stands; elsewhere a double-click removes the entry, as it always did.
    QModelIndex at = indexAt(event->pos());
    if (at.isValid() && at.column() == 1 && (at.flags() & Qt::ItemIsEditable)) {
        edit(at);
        return;
    }
    emit removeRequested();
}

bool QueueView::editCurrentName() {
    if (!currentIndex().isValid())
        return false;
    QModelIndex name = currentIndex().siblingAtColumn(1);
    if (!(name.flags() & Qt::ItemIsEditable))
        return false;
    setCurrentIndex(name);
    edit(name);
    return true;
}

void QueueView::resizeEvent(QResizeEvent* event) {
    // The path column keeps its share of the width (the New Name column takes the rest), so a wider window shows
    // longer paths; a width set by hand is kept as a share too.
    const int before = event->oldSize().width(), after = event->size().width();
    if (before > 0 && after > 0 && before != after)
        setColumnWidth(0, static_cast<int>(std::lround(static_cast<double>(columnWidth(0)) * after / before)));
    QTreeView::resizeEvent(event);
}

void QueueView::contextMenuEvent(QContextMenuEvent* event) {
    endDrag();
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_keyMenuShown = true;
    showMenu(event->reason() == QContextMenuEvent::Keyboard ? visualRect(currentIndex()).center()
                                                            : viewport()->mapFrom(this, event->pos()));
}

void QueueView::showMenu(const QPoint& at) {
    QPoint where = viewport()->rect().contains(at) ? at : QPoint(0, 0);
    emit menuAboutToShow();
    QMenu menu(this);
    menu.setObjectName("QueueMenu");
    menu.addActions(actions());
    menu.exec(viewport()->mapToGlobal(where));
}

void QueueView::focusOutEvent(QFocusEvent* event) {
    endDrag();
    QTreeView::focusOutEvent(event);
}

void QueueView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_controller.mouseButtonDown()) {
        endDrag();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        emit removeRequested();
        return;
    }
    // F2 or Enter types over the row's planned name; Space ticks or unticks the row.
    const bool editKey = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (editKey && state() != QAbstractItemView::EditingState && editCurrentName())
        return;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        QModelIndex tick = currentIndex().siblingAtColumn(0);
        const bool ticked = tick.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model()->setData(tick, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    // Shift+F10 and the Menu key open the menu at the current row. Some platforms send a keyboard menu of their own
    // for the Menu key just before its press: that one is not opened twice.
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        if (!(event->key() == Qt::Key_Menu && m_keyMenuShown)) {
            endDrag();
            showMenu(visualRect(currentIndex()).center());
        }
        m_keyMenuShown = false;
        return;
    }
    m_keyMenuShown = false;
    QTreeView::keyPressEvent(event);
}

} // namespace deckwright
