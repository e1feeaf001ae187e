// Forwards queue changes to Qt's model signals.
#include "app/queue_model.h"

namespace deckwright {

QueueModel::QueueModel(QObject* parent) : QAbstractListModel(parent) {
    m_queue.setListener(this);
}

QueueModel::~QueueModel() {
    m_queue.setListener(nullptr);
}

int QueueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_queue.Count();
}

QVariant QueueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_queue.Count() || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_queue.Item(index.row() + 1));
    return {};
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QString::fromLatin1(kHeader);
    return {};
}

void QueueModel::aboutToInsert(int position) {
    beginInsertRows({}, position - 1, position - 1);
}
void QueueModel::inserted() {
    endInsertRows();
}
void QueueModel::aboutToRemove(int position) {
    beginRemoveRows({}, position - 1, position - 1);
}
void QueueModel::removed() {
    endRemoveRows();
}
void QueueModel::aboutToClear() {
    beginResetModel();
}
void QueueModel::cleared() {
    endResetModel();
}
void QueueModel::changed(int position) {
    QModelIndex i = index(position - 1, 0);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

} // namespace deckwright
