/*
 * Exercises EntityList, a linked list of untyped item pointers that keeps a cursor node and its
 * index. Get walks from the cursor rather than always from the head. The tests cover appending to
 * an empty list, removing its only entry, and how removal keeps order and moves the cursor. They
 * also cover walking and removing in one loop, and Clear dropping only the nodes.
 */
#include "menu/entity_list.h"

#include <gtest/gtest.h>

namespace {
// The list holds pointers into this array, so results are checked by address; each value equals
// its index so the odd/even test can read it back.
int items[8] = {0, 1, 2, 3, 4, 5, 6, 7};

void Fill(EntityList& list, int n) {
    for (int i = 0; i < n; ++i) list.Append(&items[i]);
}
}  // namespace

TEST(EntityList, AppendToEmptyThenRemoveOnlyEntry) {
    EntityList list;
    list.Append(&items[3]);
    EXPECT_EQ(list.first, list.cursor);
    EXPECT_EQ(list.Get(0), &items[3]);
    list.Remove(0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
    list.Append(&items[4]);
    EXPECT_EQ(list.Get(0), &items[4]);
}

TEST(EntityList, RemoveKeepsOrderAndCursorNearby) {
    EntityList list;
    Fill(list, 3);
    list.Remove(0);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.Get(0), &items[1]);
    EXPECT_EQ(list.Get(1), &items[2]);

    EntityList middle;
    Fill(middle, 5);
    middle.Remove(2);
    EXPECT_EQ(middle.cursorIndex, 1);  // cursor on the previous node
    EXPECT_EQ(middle.cursor->item, &items[1]);
    // i counts positions in the list while e runs over the items expected there.
    for (int i = 0, expect[] = {0, 1, 3, 4}; int e : expect) EXPECT_EQ(middle.Get(i++), &items[e]);

    middle.Remove(3);  // the last one: cursor clamps to the new last index
    EXPECT_EQ(middle.cursorIndex, 2);
    EXPECT_EQ(middle.Get(2), &items[3]);
}

TEST(EntityList, GetWalksFromTheRememberedCursor) {
    EntityList list;
    Fill(list, 8);
    list.Get(0);
    EXPECT_EQ(list.Get(5), &items[5]);
    EXPECT_EQ(list.Get(2), &items[2]);
    EXPECT_EQ(list.Get(4), &items[4]);
    // The cursor stays on the node of the last Get, which is what lets the next lookup start
    // nearby.
    EXPECT_EQ(list.cursorIndex, 4);
}

TEST(EntityList, RemovingWhileWalkingVisitsEveryOtherItemOnce) {
    EntityList list;
    Fill(list, 6);
    // The loop pattern the game uses: remove odd items while counting up.
    for (int i = 0; i < list.count; ++i) {
        // Remove(i--) steps back so that the loop's increment lands on the same index, which now
        // holds the next item. From items 0..5, removing item 1 at index 1 sets i to 0, and the
        // next pass reads index 1, now item 2. Without the step back, the item after each removed
        // one would be skipped.
        if (*static_cast<int*>(list.Get(i)) % 2) list.Remove(i--);
    }
    ASSERT_EQ(list.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Get(i), &items[2 * i]);
}

TEST(EntityList, ClearLeavesItemsAlive) {
    EntityList list;
    // Heap item: Clear must unlink it without freeing it, so the test still reads 42 and then
    // deletes it itself.
    int* owned = new int(42);
    list.Append(owned);
    Fill(list, 2);
    list.Clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(*owned, 42);
    delete owned;
}
