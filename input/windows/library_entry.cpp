#include <windows.h>

#include "input/library_entry.h"

// The library's load and unload notification: every call records the module handle it is
// given, and a library unloaded from a running process takes the object with it. When the
// whole process is ending (exit() during start-up, say) the object is left to the system:
// the input system's own threads are gone by then, and releasing an acquired device would
// wait for them for ever.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID processEnding)
{
    LibraryLoaded(module);
    if (reason == DLL_PROCESS_DETACH && processEnding == nullptr)
        LibraryUnloading();
    return TRUE;
}
