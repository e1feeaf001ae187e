// The file queue as a Qt table model: the path, and what the last run or preview made of each file.
#pragma once

#include "engine/file_outcome.h"
#include "queue/file_queue.h"

#include <QAbstractTableModel>

#include <map>
#include <set>
#include <string>

namespace deckwright {

class QueueModel : public QAbstractTableModel, private FileQueue::Listener {
    Q_OBJECT
public:
    explicit QueueModel(QObject* parent = nullptr);
    ~QueueModel() override;

    FileQueue& queue() { return m_queue; }

    // Shows what became of the file at the position, if that entry still holds the outcome's source.
    void setOutcome(int position, const FileOutcome& outcome);
    void clearOutcomes();
    // What the last run made of the entry at the position; null when nothing (yet).
    const FileOutcome* outcomeAt(int position) const;
    // The "New Name" cell's text: the new file name, "(already there)", "(no text)" or "Failed: " and the first cause.
    static QString NewNameText(const FileOutcome& outcome);
    // Every report of the file, one per line with its procedure and step number.
    static QString ReportsText(const FileOutcome& outcome);

    // Each entry has a check box, ticked when queued: an unticked entry is left out of runs.
    bool isTicked(int position) const;
    void setTicked(int position, bool ticked);
    // While a preview stands, its planned names can be typed over in the New Name column.
    void setNamesEditable(bool editable);
    // A planned name that got a number because `clashWith` (another queued file, or a file in the output folder)
    // holds the name it would have had; shown until the outcomes are cleared.
    void setClash(int position, const std::string& clashWith);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr const char* kHeader = QT_TR_NOOP("PowerPoint File(s)");
    static constexpr const char* kNewNameHeader = QT_TR_NOOP("New Name");

signals:
    // The user ticked or unticked an entry.
    void tickChanged(int position, bool ticked);
    // The user typed a name for an entry (without extension; empty: its words again).
    void nameTyped(int position, const QString& name);

private:
    void aboutToInsert(int position) override;
    void inserted() override;
    void aboutToRemove(int position) override;
    void removed() override;
    void aboutToClear() override;
    void cleared() override;
    void changed(int position) override;

    FileQueue m_queue;
    // Outcomes by entry; any change of the queue clears them, so they never describe a moved or other path.
    std::map<FileQueue::EntryId, FileOutcome> m_outcomes;
    std::map<FileQueue::EntryId, std::string> m_clashes;
    std::set<FileQueue::EntryId> m_unticked;
    bool m_namesEditable = false;
};

} // namespace deckwright
