#include <windows.h>

#include "input/library_entry.h"

// The library's load and unload notification records the module handle it is given, and
// nothing more: it runs under the system's loader lock, where releasing DirectInput's
// objects (which wait on the input system's threads) can hang the process. The object and
// its devices are released by the ReleaseInterface that drops its last reference; a
// program that unloads the library without it leaves them to the end of the process.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID)
{
    LibraryLoaded(module);
    return TRUE;
}
