// Forwards queue changes to Qt's model signals and keeps the "New Name" column.
#include "app/queue_model.h"

#include "app/failure_texts.h"
#include "base/paths.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace deckwright {

// Registers the model as the queue's listener, so each insert, remove, clear and change of the
// queue reaches the about-/after- handlers at the end of this file and becomes Qt's row signals.
QueueModel::QueueModel(QObject* parent) : QAbstractTableModel(parent) {
    m_queue.setListener(this);
}

// Clears the listener so the queue holds no pointer to a model that is being destroyed.
QueueModel::~QueueModel() {
    m_queue.setListener(nullptr);
}

// Renamed and Planned show only the file-name part of the destination; Stopped falls through to an
// empty cell, which reads the same as a row with no outcome.
QString QueueModel::NewNameText(const FileOutcome& outcome) {
    switch (outcome.kind) {
    case OutcomeKind::Renamed:
    case OutcomeKind::Planned:
        return QString::fromStdString(FileNameOf(outcome.destination));
    case OutcomeKind::AlreadyThere:
        return tr("(already there)");
    case OutcomeKind::NoText:
        return tr("(no text)");
    case OutcomeKind::Failed:
        return tr("Failed: %1").arg(FirstCauseText(outcome));
    case OutcomeKind::Skipped:
        return tr("(skipped)");
    case OutcomeKind::Stopped:
        break;
    }
    return {};
}

// Each report's location is cut after its last dot, so "Deck.Reader.Open" gives "Open"; with no
// dot, rfind yields npos, npos + 1 wraps to 0, and the whole location is kept. The i-th report is
// paired with the i-th problem by using the count of lines written so far as the index.
QString QueueModel::ReportsText(const FileOutcome& outcome) {
    QStringList lines;
    for (const auto& r : outcome.reports()) {
        std::string procedure = r.location.substr(r.location.rfind('.') + 1);
        lines << tr("%1 step %2: %3")
                     .arg(QString::fromStdString(procedure))
                     .arg(r.line)
                     .arg(FailureText(outcome.problems[static_cast<std::size_t>(lines.size())].failure));
    }
    return lines.join('\n');
}

// The outcome is dropped unless its position is in range and still holds the outcome's source
// file. This keeps an outcome from landing on another file's row. It is stored by entry id, so it
// follows the entry if the entry's position changes.
void QueueModel::setOutcome(int position, const FileOutcome& outcome) {
    if (position < 1 || position > m_queue.Count() || m_queue.Item(position) != outcome.source)
        return;
    m_outcomes[m_queue.IdAt(position)] = outcome;
    QModelIndex cell = index(position - 1, 1);
    emit dataChanged(cell, cell);
}

// Clashes are always dropped. A signal is sent only when there were outcomes, and it covers just
// column 1 of every row.
void QueueModel::clearOutcomes() {
    m_clashes.clear();
    if (m_outcomes.empty())
        return;
    m_outcomes.clear();
    if (m_queue.Count() > 0)
        emit dataChanged(index(0, 1), index(m_queue.Count() - 1, 1));
}

const FileOutcome* QueueModel::outcomeAt(int position) const {
    if (position < 1 || position > m_queue.Count())
        return nullptr;
    auto found = m_outcomes.find(m_queue.IdAt(position));
    return found == m_outcomes.end() ? nullptr : &found->second;
}

// The model is a flat table: a valid parent has no children.
int QueueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_queue.Count();
}

int QueueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant QueueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_queue.Count())
        return {};
    // Model rows are 0-based and queue positions 1-based, so row 0 is position 1.
    const FileQueue::EntryId id = m_queue.IdAt(index.row() + 1);
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return m_unticked.count(id) ? Qt::Unchecked : Qt::Checked;
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(m_queue.Item(index.row() + 1))) : QVariant();
    }
    auto found = m_outcomes.find(id);
    if (index.column() != 1 || found == m_outcomes.end())
        return {};
    const FileOutcome& outcome = found->second;
    auto clash = m_clashes.find(id);
    switch (role) {
    case Qt::DisplayRole:
        return NewNameText(outcome);
    case Qt::EditRole: {
        // The name as it would be typed: without the extension the copy keeps anyway.
        std::string name = FileNameOf(outcome.destination);
        // The extension comes without its dot, which is why "." is added for the compare. Example:
        // source "a.pptx" and destination "Q3.pptx" give "Q3". The size test keeps a name that is
        // only ".pptx" whole.
        std::string extension = ExtensionOf(outcome.source);
        if (!extension.empty() && name.size() > extension.size() + 1 &&
            name.compare(name.size() - extension.size() - 1, std::string::npos, "." + extension) == 0)
            name.resize(name.size() - extension.size() - 1);
        return QString::fromStdString(name);
    }
    case Qt::ForegroundRole:
        // A planned name is not a copy yet: it reads as such.
        if (outcome.kind == OutcomeKind::Planned)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::FontRole:
        if (outcome.edited) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        if (clash != m_clashes.end()) {
            QColor tint = QGuiApplication::palette().color(QPalette::Highlight);
            // The highlight colour at alpha 70 of 255 gives a faint tint rather than a full
            // selection colour.
            tint.setAlpha(70);
            return QBrush(tint);
        }
        return {};
    case Qt::ToolTipRole: {
        // What the name is, where its words came from, what it clashed with, then every report of the file.
        QStringList lines;
        if (outcome.kind == OutcomeKind::Planned)
            lines << tr("Planned: nothing is written until the copies are made");
        if (outcome.edited)
            lines << tr("Name typed by you");
        else if (!outcome.from.empty())
            lines << tr("Text from: %1").arg(QString::fromStdString(outcome.from));
        if (clash != m_clashes.end())
            lines << tr("Numbered: %1 has the name it would have had").arg(QString::fromStdString(clash->second));
        if (!outcome.problems.empty())
            lines << ReportsText(outcome);
        return lines.isEmpty() ? QVariant() : QVariant(lines.join('\n'));
    }
    default:
        return {};
    }
}

// Out-of-range positions count as not ticked.
bool QueueModel::isTicked(int position) const {
    return position >= 1 && position <= m_queue.Count() && !m_unticked.count(m_queue.IdAt(position));
}

// Returns early when nothing changes, so tickChanged fires only on a real change.
void QueueModel::setTicked(int position, bool ticked) {
    if (position < 1 || position > m_queue.Count() || isTicked(position) == ticked)
        return;
    const FileQueue::EntryId id = m_queue.IdAt(position);
    if (ticked)
        m_unticked.erase(id);
    else
        m_unticked.insert(id);
    QModelIndex cell = index(position - 1, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    emit tickChanged(position, ticked);
}

void QueueModel::setNamesEditable(bool editable) {
    // Emits no signal; the new value takes effect the next time the view asks for flags.
    m_namesEditable = editable;
}

void QueueModel::setClash(int position, const std::string& clashWith) {
    if (position < 1 || position > m_queue.Count())
        return;
    // An empty clashWith removes the row's clash.
    if (clashWith.empty())
        m_clashes.erase(m_queue.IdAt(position));
    else
        m_clashes[m_queue.IdAt(position)] = clashWith;
    QModelIndex cell = index(position - 1, 1);
    emit dataChanged(cell, cell, {Qt::BackgroundRole, Qt::ToolTipRole});
}

Qt::ItemFlags QueueModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    if (index.column() == 0)
        return f | Qt::ItemIsUserCheckable;
    const FileOutcome* outcome = outcomeAt(index.row() + 1);
    // A name can be edited only while editing is on, the row has an outcome, and that outcome is
    // neither Stopped nor Skipped.
    if (index.column() == 1 && m_namesEditable && outcome && outcome->kind != OutcomeKind::Stopped &&
        outcome->kind != OutcomeKind::Skipped)
        f |= Qt::ItemIsEditable;
    return f;
}

bool QueueModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= m_queue.Count())
        return false;
    const int position = index.row() + 1;
    if (index.column() == 0 && role == Qt::CheckStateRole) {
        // Any value other than Qt::Checked unticks the entry.
        setTicked(position, value.toInt() == Qt::Checked);
        return true;
    }
    // The typed name is not stored here. It goes out as nameTyped for a listener to apply, and the
    // flags check keeps a view from bypassing the editable rule.
    if (index.column() == 1 && role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable)) {
        emit nameTyped(position, value.toString());
        return true;
    }
    return false;
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr(kHeader);
    if (section == 1)
        return tr(kNewNameHeader);
    return {};
}

// Any change of the queue makes the shown outcomes stale.
void QueueModel::aboutToInsert(int position) {
    // The outcomes are cleared before the row signals begin. A queue insert at position p becomes
    // model row p - 1.
    clearOutcomes();
    beginInsertRows({}, position - 1, position - 1);
}
void QueueModel::inserted() {
    endInsertRows();
}
void QueueModel::aboutToRemove(int position) {
    clearOutcomes();
    beginRemoveRows({}, position - 1, position - 1);
}
void QueueModel::removed() {
    endRemoveRows();
}
void QueueModel::aboutToClear() {
    // Outcomes are cleared inside the reset, so the view finds them gone when it reloads after
    // endResetModel.
    beginResetModel();
    m_outcomes.clear();
}
void QueueModel::cleared() {
    endResetModel();
}
// A changed entry refreshes only its file cell in column 0. The outcomes are cleared first,
// because they no longer describe the entry's file.
void QueueModel::changed(int position) {
    clearOutcomes();
    QModelIndex i = index(position - 1, 0);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

} // namespace deckwright
