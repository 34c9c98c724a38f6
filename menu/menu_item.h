#pragma once

// One button of a menu: a 200 by 40 rectangle in menu coordinates (0 to 768 on each axis,
// the screen centre at 384, 384), a label and an action run with its argument.
class MenuItem {
public:
    using Action = void (*)(int);

    MenuItem(int x, int y, const char* label, Action action, int argument);
    virtual ~MenuItem() = default;

    // Runs the action with the argument, when there is an action.
    virtual void Activate();

    int x;
    int y;
    int width = 200;
    int height = 40;
    char label[64];
    Action action;
    int argument;
};
