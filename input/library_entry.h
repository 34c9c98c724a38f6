#pragma once

// What the library's load and unload notifications do; each system's entry point calls
// them.

// Records the library's own module handle.
void LibraryLoaded(void* module);

// The library is being unloaded with the object perhaps still alive: destroys it and
// forgets it. Linux calls it from its unload notification; Windows does not, since its
// notification runs under the loader lock, where DirectInput cannot be released.
void LibraryUnloading();
