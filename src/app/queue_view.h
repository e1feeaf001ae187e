// The queue's list with the drop, reorder, double-click and Delete handling.
#pragma once

#include "queue/file_queue.h"

#include <QCursor>
#include <QTreeView>

#include <optional>
#include <string>
#include <vector>

namespace deckwright {

// Text as a tooltip shows it word for word: escaped, its line breaks kept.
QString PlainToolTip(const QString& text);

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

signals:
    // Files or folders were dropped on the list, in drop order.
    void pathsDropped(const std::vector<std::string>& paths);
    // Double-click or Delete: the selected entries should go.
    void removeRequested();
    // The pointer moved over the list (the window's pointer rule applies).
    void pointerMoved();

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
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The context menu at a point of the viewport (the keyboard's: at the current row).
    void showMenu(const QPoint& at);
    // Ends a drag of an entry (the button released elsewhere, a menu, the focus gone, Escape).
    void endDrag();
    QueueController& m_controller;
    std::string m_programFolder;
    std::optional<QCursor> m_dragCursor;
    bool m_movedDuringPress = false;
    // A keyboard menu the platform already opened for the Menu key, whose key press follows it.
    bool m_keyMenuShown = false;
};

} // namespace deckwright
