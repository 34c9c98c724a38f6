#pragma once

#include <cstddef>

// One button of a menu: a 200 by 40 rectangle in menu coordinates (0 to 768 on each axis,
// the screen centre at 384, 384), a label and an action run with its argument. An item
// without an action is a line of text: the pointer neither highlights nor clicks it.
class MenuItem {
public:
    using Action = void (*)(int);
    // Writes the text of a label that shows a live value (a key, a size, a level) for the
    // item's argument.
    using LiveLabel = void (*)(int argument, char* label, std::size_t size);

    MenuItem(int x, int y, const char* label, Action action, int argument, LiveLabel live = nullptr);
    virtual ~MenuItem() = default;

    // Runs the action with the argument, when there is an action.
    virtual void Activate();
    // Brings a live label up to date; other labels stay as they were made.
    void RefreshLabel();

    int x;
    int y;
    int width = 200;
    int height = 40;
    char label[64];
    Action action;
    int argument;
    LiveLabel live;
};
