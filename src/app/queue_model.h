// The file queue as a one-column Qt list model for the list view.
#pragma once

#include "queue/file_queue.h"

#include <QAbstractListModel>

namespace deckwright {

class QueueModel : public QAbstractListModel, private FileQueue::Listener {
    Q_OBJECT
public:
    explicit QueueModel(QObject* parent = nullptr);
    ~QueueModel() override;

    FileQueue& queue() { return m_queue; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr const char* kHeader = "PowerPoint File(s)";

private:
    void aboutToInsert(int position) override;
    void inserted() override;
    void aboutToRemove(int position) override;
    void removed() override;
    void aboutToClear() override;
    void cleared() override;
    void changed(int position) override;

    FileQueue m_queue;
};

} // namespace deckwright
