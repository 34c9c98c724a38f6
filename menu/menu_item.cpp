/*
 * Stores a menu item's place and callbacks, calling the live-label and action functions only when
 * they are set.
 */
#include "menu/menu_item.h"

#include <cstdio>

MenuItem::MenuItem(int x_, int y_, const char* text, Action action_, int argument_, LiveLabel live_)
    : x(x_), y(y_), action(action_), argument(argument_), live(live_) {
    // A null text gives an empty label, and text longer than 63 characters is cut to fit.
    std::snprintf(label, sizeof label, "%s", text ? text : "");
    RefreshLabel();
}

void MenuItem::RefreshLabel() {
    if (live) live(argument, label, sizeof label);
}

void MenuItem::Activate() {
    if (action) action(argument);
}
