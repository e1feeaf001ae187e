// The queue and the rules of the list's remove, clear and drag-reorder handlers.
#include "queue/file_queue.h"

#include <gtest/gtest.h>

using namespace deckwright;

namespace {
// Adds the items in order; duplicates are kept as separate entries.
FileQueue Queue(std::vector<std::string> items) {
    FileQueue q;
    for (auto& i : items)
        q.Add(i);
    return q;
}
} // namespace

// Positions start at 1 and Contains compares the exact text, so case or a trailing space makes a
// miss; Remove shifts later items up, and Item(0) or a position past the end throws
// std::out_of_range.
TEST(FileQueue, PositionsFromOneDuplicatesAndExactContains) {
    FileQueue q = Queue({"/a/Deck.pptx", "/b/x.ppt", "/a/Deck.pptx"});
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Item(1), "/a/Deck.pptx");
    EXPECT_TRUE(q.Contains("/b/x.ppt"));
    EXPECT_FALSE(q.Contains("/B/x.ppt"));
    EXPECT_FALSE(q.Contains("/b/x.ppt "));
    q.Remove(1);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"/b/x.ppt", "/a/Deck.pptx"}));
    EXPECT_THROW(q.Item(0), std::out_of_range);
    EXPECT_THROW(q.Remove(3), std::out_of_range);
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
}

// The selection is a 1-based position with 0 for nothing selected; a busy flag blocks both
// removing and clearing and leaves the queue unchanged.
TEST(QueueController, RemoveAndClearOnlyWhenNotBusy) {
    FileQueue q = Queue({"a", "b", "c"});
    QueueController c(q);
    EXPECT_FALSE(c.RemoveSelected(2, /*busy=*/true));
    EXPECT_FALSE(c.RemoveSelected(0, false)); // nothing selected
    EXPECT_FALSE(c.ClearUnlessBusy(true));
    EXPECT_EQ(q.Count(), 3);
    EXPECT_TRUE(c.RemoveSelected(2, false));
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(c.ClearUnlessBusy(false));
    EXPECT_FALSE(c.RemoveSelected(1, false)); // an empty queue: nothing happens
}

// Per these rows, a move exchanges the clicked and hovered texts rather than inserting, and
// selects the hovered row. At screen y up to 304, the row above is shown; from 305 to 364 nothing
// scrolls; from 365, the row below is shown. 0 means nothing to show: row 1 onto row 3 at y 304
// gives c b a d, selection 3, visible 2, while hovering row 1 or the last row has no neighbour.
TEST(QueueController, DragExchangesTextsAndScrollsByScreenBands) {
    struct Case {
        const char* name;
        int clicked, hover, screenY;
        std::vector<std::string> after;
        int selected, visible;
    } cases[] = {
        {"row 2 up onto row 1, high on screen: no row above to show", 2, 1, 100, {"b", "a", "c", "d"}, 1, 0},
        {"row 1 onto row 3 high: the row above scrolls in", 1, 3, 304, {"c", "b", "a", "d"}, 3, 2},
        {"middle band never scrolls", 1, 2, 305, {"b", "a", "c", "d"}, 2, 0},
        {"middle band upper edge", 1, 2, 364, {"b", "a", "c", "d"}, 2, 0},
        {"low on screen: the row below scrolls in", 1, 2, 365, {"b", "a", "c", "d"}, 2, 3},
        {"onto the last row, low: nothing below", 1, 4, 900, {"d", "b", "c", "a"}, 4, 0},
    };
    for (const auto& t : cases) {
        FileQueue q = Queue({"a", "b", "c", "d"});
        QueueController c(q);
        c.MouseDown();
        c.ItemClick(t.clicked);
        ReorderStep s = c.MouseMove(t.hover, t.screenY);
        EXPECT_TRUE(s.exchanged) << t.name;
        EXPECT_EQ(q.Items(), t.after) << t.name;
        EXPECT_EQ(s.selectPosition, t.selected) << t.name;
        EXPECT_EQ(s.ensureVisible, t.visible) << t.name;
        EXPECT_EQ(c.draggedPosition(), t.hover) << t.name;
    }
}

// Each move exchanges the dragged entry with the hovered row, so a drags one step at a time: b a c
// d, then b c a d.
TEST(QueueController, DragWalksRowByRowAndFollowsTheMovedPath) {
    FileQueue q = Queue({"a", "b", "c", "d"});
    QueueController c(q);
    c.MouseDown();
    c.ItemClick(1);
    c.MouseMove(2, 330);
    c.MouseMove(3, 330);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"b", "c", "a", "d"}));
    c.MouseUp();
    EXPECT_FALSE(c.MouseMove(4, 330).exchanged); // button released: moves do nothing
    // The dragged entry outlives the release: a new press anywhere moves the same path again.
    c.MouseDown();
    c.MouseMove(4, 330);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"b", "c", "d", "a"}));
    // Position 0 stands for empty space under the mouse.
    EXPECT_FALSE(c.MouseMove(0, 330).exchanged); // over empty space
}

TEST(QueueController, NoExchangeWithoutADraggedEntryOrBetweenEqualTexts) {
    FileQueue q = Queue({"same", "other", "same"});
    QueueController c(q);
    c.MouseDown();
    EXPECT_FALSE(c.MouseMove(2, 330).exchanged); // never clicked
    c.ItemClick(1);
    // Rows 1 and 3 hold the same text, so the exchange is refused and the queue is unchanged.
    EXPECT_FALSE(c.MouseMove(3, 330).exchanged); // equal paths never exchange
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"same", "other", "same"}));
    // The dragged entry leaves the queue: later moves exchange nothing.
    q.Remove(1);
    // After its row is removed, the dragged position reads 0, even though an equal text remains at
    // row 2.
    EXPECT_EQ(c.draggedPosition(), 0);
    EXPECT_FALSE(c.MouseMove(2, 330).exchanged);
    EXPECT_EQ(q.Items(), (std::vector<std::string>{"other", "same"}));
}
