/*
 * Keeps a cursor on the node last reached and walks from it to the index asked for, except that
 * Get(0) always restarts at the head. Append and Remove go through Get, so they move the cursor
 * too.
 */
#include "menu/entity_list.h"

void* EntityList::Get(int i) {
    if (i == 0) {
        cursorIndex = 0;
        cursor = first;
    } else {
        int d = i - cursorIndex;
        for (; d < 0; ++d) cursor = cursor->prev;
        for (; d > 0; --d) cursor = cursor->next;
        cursorIndex = i;
    }
    return cursor->item;
}

void EntityList::Append(void* item) {
    // Moves the cursor to the last node, so the new node links after it.
    if (count > 0) Get(count - 1);
    EntityNode* node = new EntityNode{item, nullptr, nullptr};
    if (cursor) {
        cursor->next = node;
        node->prev = cursor;
    } else {
        cursor = node;
    }
    if (count == 0) first = cursor;
    ++count;
}

void EntityList::Remove(int i) {
    if (count == 0) return;
    Get(i);
    EntityNode* n = cursor;
    if (!n) return;
    EntityNode* oldFirst = first;
    // With both neighbours present, the cursor lands on the previous node, one index lower. At the
    // head it lands on the next node, which takes over index 0.
    if (n->next) {
        n->next->prev = n->prev;
        cursor = n->next;
    }
    if (n->prev) {
        n->prev->next = n->next;
        cursor = n->prev;
        --cursorIndex;
    }
    --count;
    if (cursorIndex >= count) cursorIndex = count - 1;
    if (cursorIndex < 0) cursorIndex = 0;
    // Removing index 0 makes its successor the head.
    if (i == 0 && count > 0) first = oldFirst->next;
    if (count == 0) {
        cursor = nullptr;
        first = nullptr;
    }
    delete n;
}

void EntityList::Clear() {
    while (count > 0) Remove(count - 1);
}
