// The queue of files waiting to be renamed, and the rules of the list's remove, clear and drag-reorder handlers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace deckwright {

// Ordered paths, positions from 1, duplicates allowed. Each entry has an identity that survives
// exchanges of text, so a reference to an entry can tell when it left the queue.
class FileQueue {
public:
    using EntryId = std::uint64_t;
    static constexpr EntryId kNoEntry = 0;

    // Told about every change, before and after, so a view (a Qt model) can follow the queue.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void aboutToInsert(int position) = 0;
        virtual void inserted() = 0;
        virtual void aboutToRemove(int position) = 0;
        virtual void removed() = 0;
        virtual void aboutToClear() = 0;
        virtual void cleared() = 0;
        virtual void changed(int position) = 0;
    };
    void setListener(Listener* listener) { m_listener = listener; }

    // addedFolder: the folder whose tree the file was found in, when a whole folder was queued.
    void Add(const std::string& path, const std::string& addedFolder = {});
    int Count() const { return static_cast<int>(m_entries.size()); }
    // Path at a 1-based position; throws std::out_of_range outside 1..Count().
    const std::string& Item(int position) const;
    const std::string& AddedFolder(int position) const;
    void SetItem(int position, const std::string& path, const std::string& addedFolder = {});
    // True when some entry equals the path exactly (case-sensitive).
    bool Contains(const std::string& path) const;
    void Remove(int position);
    void Clear();

    EntryId IdAt(int position) const;
    // Position of the entry, or 0 when it is no longer queued.
    int PositionOf(EntryId id) const;
    std::vector<std::string> Items() const;

private:
    struct Entry {
        EntryId id;
        std::string path;
        std::string addedFolder;
    };
    std::vector<Entry> m_entries;
    EntryId m_nextId = 1;
    Listener* m_listener = nullptr;
};

// What a pointer move during a reorder did.
struct ReorderStep {
    bool exchanged = false;
    int selectPosition = 0; // the row that becomes selected, 0 = unchanged
    int ensureVisible = 0;  // the row to scroll into view, 0 = none
};

// The list's remove, clear and reorder rules, independent of any widget.
class QueueController {
public:
    explicit QueueController(FileQueue& queue) : m_queue(queue) {}

    // Double-click or the Delete key: removes the selected entry unless the window is busy.
    bool RemoveSelected(int selectedPosition, bool busy);
    // Clear List: empties the queue unless busy.
    bool ClearUnlessBusy(bool busy);

    void MouseDown() { m_mouseButtonDown = true; }
    void MouseUp() { m_mouseButtonDown = false; }
    // An entry was clicked: it becomes the entry being moved.
    void ItemClick(int selectedPosition);
    // Pointer moved; rowUnderPointer is the row at the pointer (0 over empty space), screenY the pointer's
    // distance in pixels from the top edge of the screen.
    ReorderStep MouseMove(int rowUnderPointer, int screenY);

    bool mouseButtonDown() const { return m_mouseButtonDown; }
    // Position of the entry being moved, 0 when none (never clicked, or it left the queue).
    int draggedPosition() const { return m_queue.PositionOf(m_dragged); }

    static constexpr int kScrollUpBelowY = 305;
    static constexpr int kScrollDownFromY = 365;

private:
    FileQueue& m_queue;
    bool m_mouseButtonDown = false;
    FileQueue::EntryId m_dragged = FileQueue::kNoEntry;
};

} // namespace deckwright
