#pragma once

// A node of an EntityList: the caller's item and its neighbours.
struct EntityNode {
    void* item = nullptr;
    EntityNode* next = nullptr;
    EntityNode* prev = nullptr;
};

// Doubly linked list of untyped item pointers, read by index. The node last reached is
// remembered, so a loop over 0, 1, 2, ... costs one step per Get. The list owns its
// nodes, never its items: whoever removes an entry decides whether to free the item.
class EntityList {
public:
    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList() { Clear(); }

    // Requires 0 <= i < count.
    void* Get(int i);
    void Append(void* item);
    void Remove(int i);
    void Clear();

    EntityNode* cursor = nullptr;
    EntityNode* first = nullptr;
    int count = 0;
    int cursorIndex = 0;
};
