/*
 * Keeps registered window classes in a vector searched linearly by name. Names stay unique because
 * Register rewrites an existing entry's procedure instead of adding another.
 */
#include "platform/window_classes.h"

#include <algorithm>

bool WindowClasses::Register(const std::string& name, WindowProc proc) {
    for (Entry& e : entries) {
        if (e.name == name) {
            e.proc = proc;
            return false;
        }
    }
    entries.push_back({name, proc});
    return true;
}

void WindowClasses::Unregister(const std::string& name) {
    // Removes the entry if present; an unknown name changes nothing.
    std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
}

WindowProc WindowClasses::Find(const std::string& name) const {
    const auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& k) { return k.name == name; });
    return e == entries.end() ? nullptr : e->proc;
}
