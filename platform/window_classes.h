#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

// The window classes registered so far, by name, each with the procedure its windows'
// messages go to: kept alike by every system's window code.
class WindowClasses {
public:
    // Keeps `proc` for `name`; a name registered before gets the new procedure. True when
    // the name is new.
    bool Register(const std::string& name, WindowProc proc);
    void Unregister(const std::string& name);
    // The procedure of the class named so; null when there is none.
    WindowProc Find(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        WindowProc proc;
    };
    std::vector<Entry> entries;
};
