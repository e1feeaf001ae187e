// The queue's list with the drop, reorder, double-click and Delete handling.
#pragma once

#include "queue/file_queue.h"

#include <QCursor>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <optional>
#include <string>
#include <vector>

namespace deckwright {

// Text as a tooltip shows it word for word: escaped, its line breaks kept.
QString PlainToolTip(const QString& text);

class QueueModel;

// Below zero, zero or above: "d2" before "d10", "D1" beside "d1".
int NaturalCompare(const QString& a, const QString& b);

// The list's order: the queue's, or by a column in natural order ("d2" before "d10"), ignoring case.
class NaturalOrder : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

class QueueView : public QTreeView {
    Q_OBJECT
public:
    // The drag pointer is read from drag.ico in the program folder at each click.
    QueueView(QueueController& controller, std::string programFolder, QWidget* parent);

    // 1-based row of the selected entry, 0 when none (the first, when several are).
    int selectedPosition() const;
    // The queue positions of every selected row, in queue order.
    std::vector<int> selectedPositions() const;
    void selectPosition(int position);
    std::optional<QCursor> dragCursor() const { return m_dragCursor; }
    // Shows the queue's model through the list's order.
    void setQueueModel(QueueModel* model);
    // True while a header click has the list sorted; entries are then not moved by dragging.
    bool sorted() const { return m_order->sortColumn() >= 0; }
    // The list's row of a queue position and back (0 when none).
    QModelIndex indexOfPosition(int position, int column = 0) const;
    int positionOf(const QModelIndex& index) const;
    // A run starts: the list follows the file in hand from now on.
    void startFollowing();
    // Keeps the file in hand in sight, unless the user scrolled away from it (until it is in sight again).
    void follow(int position);

signals:
    // Files or folders were dropped on the list, in drop order.
    void pathsDropped(const std::vector<std::string>& paths);
    // Double-click or Delete: the selected entries should go.
    void removeRequested();
    // The pointer moved over the list (the window's pointer rule applies).
    void pointerMoved();
    // The context menu is about to show: its entries can be brought up to date.
    void menuAboutToShow();

protected:
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

public:
    // Opens the current row's New Name cell for typing when it can be typed over (a preview stands).
    bool editCurrentName();

private:
    // The context menu at a point of the viewport (the keyboard's: at the current row).
    void showMenu(const QPoint& at);
    // A header click: by this column, then the other way, then the queue's order again.
    void onHeaderClicked(int column);
    // Ends a drag of an entry (the button released elsewhere, a menu, the focus gone, Escape).
    void endDrag();
    QueueController& m_controller;
    std::string m_programFolder;
    std::optional<QCursor> m_dragCursor;
    bool m_movedDuringPress = false;
    // A keyboard menu the platform already opened for the Menu key, whose key press follows it.
    bool m_keyMenuShown = false;
    NaturalOrder* m_order;
    bool m_following = true;
    int m_followedScroll = 0; // where following left the scroll bar: any other value is the user's
};

} // namespace deckwright
