// Queue operations and the list handlers' rules.
#include "queue/file_queue.h"

#include <stdexcept>

namespace deckwright {

// The listener gets the new entry's 1-based position, Count()+1, before the push; ids come from a
// counter starting at 1, so kNoEntry is never handed out.
void FileQueue::Add(const std::string& path, const std::string& addedFolder) {
    if (m_listener)
        m_listener->aboutToInsert(Count() + 1);
    m_entries.push_back({m_nextId++, path, addedFolder});
    if (m_listener)
        m_listener->inserted();
}

// Positions are 1-based: with three entries, 0 and 4 throw and 3 reads index 2.
const std::string& FileQueue::Item(int position) const {
    if (position < 1 || position > Count())
        throw std::out_of_range("Invalid procedure call or argument: no queue entry " + std::to_string(position));
    return m_entries[static_cast<std::size_t>(position - 1)].path;
}

// The discarded Item call only checks the position, throwing before the vector is indexed.
const std::string& FileQueue::AddedFolder(int position) const {
    (void)Item(position);
    return m_entries[static_cast<std::size_t>(position - 1)].addedFolder;
}

// The entry's id stays put, so only its texts change and the listener sees a change at that row.
void FileQueue::SetItem(int position, const std::string& path, const std::string& addedFolder) {
    (void)Item(position);
    m_entries[static_cast<std::size_t>(position - 1)].path = path;
    m_entries[static_cast<std::size_t>(position - 1)].addedFolder = addedFolder;
    if (m_listener)
        m_listener->changed(position);
}

// Scans every entry, without stopping at the first match.
bool FileQueue::Contains(const std::string& path) const {
    bool found = false;
    for (const auto& e : m_entries)
        found = found || e.path == path;
    return found;
}

void FileQueue::Remove(int position) {
    (void)Item(position);
    if (m_listener)
        m_listener->aboutToRemove(position);
    m_entries.erase(m_entries.begin() + (position - 1));
    if (m_listener)
        m_listener->removed();
}

void FileQueue::Clear() {
    if (m_listener)
        m_listener->aboutToClear();
    m_entries.clear();
    if (m_listener)
        m_listener->cleared();
}

FileQueue::EntryId FileQueue::IdAt(int position) const {
    (void)Item(position);
    return m_entries[static_cast<std::size_t>(position - 1)].id;
}

// Returns 0 both for kNoEntry and for an id that has left the queue.
int FileQueue::PositionOf(EntryId id) const {
    if (id == kNoEntry)
        return 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == id)
            return static_cast<int>(i + 1);
    return 0;
}

std::vector<std::string> FileQueue::Items() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries)
        out.push_back(e.path);
    return out;
}

// Out-of-range positions and a busy window return false before Remove, so its throw is never
// reached here.
bool QueueController::RemoveSelected(int selectedPosition, bool busy) {
    if (busy || m_queue.Count() == 0 || selectedPosition < 1 || selectedPosition > m_queue.Count())
        return false;
    m_queue.Remove(selectedPosition);
    return true;
}

bool QueueController::ClearUnlessBusy(bool busy) {
    if (busy)
        return false;
    m_queue.Clear();
    return true;
}

// A click outside 1..Count() keeps the previously dragged entry.
void QueueController::ItemClick(int selectedPosition) {
    if (selectedPosition >= 1 && selectedPosition <= m_queue.Count())
        m_dragged = m_queue.IdAt(selectedPosition);
}

ReorderStep QueueController::MouseMove(int rowUnderPointer, int screenY) {
    ReorderStep step;
    if (!m_mouseButtonDown)
        return step;
    int dragged = draggedPosition();
    if (rowUnderPointer < 1 || rowUnderPointer > m_queue.Count() || dragged == 0)
        return step;
    // Copied, because the first SetItem overwrites the string that Item returns.
    std::string kept = m_queue.Item(dragged);
    if (kept == m_queue.Item(rowUnderPointer))
        return step;                                       // equal texts never exchange
    std::string keptFolder = m_queue.AddedFolder(dragged); // where a file was found travels with it
    m_queue.SetItem(dragged, m_queue.Item(rowUnderPointer), m_queue.AddedFolder(rowUnderPointer));
    m_queue.SetItem(rowUnderPointer, kept, keptFolder);
    // Ids stay with their rows while texts swap, so the dragged id moves to the row now holding
    // the dragged text: dragging row 2 over row 3 makes m_dragged row 3's id.
    m_dragged = m_queue.IdAt(rowUnderPointer);
    step.exchanged = true;
    step.selectPosition = rowUnderPointer;
    // Below 305 the row above is scrolled into view, from 365 the row below if one exists, and in
    // between nothing scrolls.
    if (screenY < kScrollUpBelowY) {
        if (rowUnderPointer > 1)
            step.ensureVisible = rowUnderPointer - 1;
    } else if (screenY >= kScrollDownFromY && rowUnderPointer + 1 <= m_queue.Count()) {
        step.ensureVisible = rowUnderPointer + 1;
    }
    return step;
}

} // namespace deckwright
