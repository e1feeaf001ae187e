// Forwards queue changes to Qt's model signals and keeps the "New Name" column.
#include "app/queue_model.h"

#include "app/failure_texts.h"
#include "base/paths.h"

namespace deckwright {

QueueModel::QueueModel(QObject* parent) : QAbstractTableModel(parent) {
    m_queue.setListener(this);
}

QueueModel::~QueueModel() {
    m_queue.setListener(nullptr);
}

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

void QueueModel::setOutcome(int position, const FileOutcome& outcome) {
    if (position < 1 || position > m_queue.Count() || m_queue.Item(position) != outcome.source)
        return;
    m_outcomes[m_queue.IdAt(position)] = outcome;
    QModelIndex cell = index(position - 1, 1);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ToolTipRole});
}

void QueueModel::clearOutcomes() {
    if (m_outcomes.empty())
        return;
    m_outcomes.clear();
    if (m_queue.Count() > 0)
        emit dataChanged(index(0, 1), index(m_queue.Count() - 1, 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

const FileOutcome* QueueModel::outcomeAt(int position) const {
    if (position < 1 || position > m_queue.Count())
        return nullptr;
    auto found = m_outcomes.find(m_queue.IdAt(position));
    return found == m_outcomes.end() ? nullptr : &found->second;
}

int QueueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_queue.Count();
}

int QueueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant QueueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_queue.Count())
        return {};
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(m_queue.Item(index.row() + 1))) : QVariant();
    auto found = m_outcomes.find(m_queue.IdAt(index.row() + 1));
    if (index.column() != 1 || found == m_outcomes.end())
        return {};
    if (role == Qt::DisplayRole)
        return NewNameText(found->second);
    if (role == Qt::ToolTipRole) {
        // Where the words came from, then every report of the file.
        QStringList lines;
        if (!found->second.from.empty())
            lines << tr("Text from: %1").arg(QString::fromStdString(found->second.from));
        if (!found->second.problems.empty())
            lines << ReportsText(found->second);
        return lines.isEmpty() ? QVariant() : QVariant(lines.join('\n'));
    }
    return {};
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
    beginResetModel();
    m_outcomes.clear();
}
void QueueModel::cleared() {
    endResetModel();
}
void QueueModel::changed(int position) {
    clearOutcomes();
    QModelIndex i = index(position - 1, 0);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

} // namespace deckwright
