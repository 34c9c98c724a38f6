#pragma once

// What the library's load and unload notifications do; each system's entry point calls
// them.

// Records the library's own module handle.
void LibraryLoaded(void* module);

// The library is being unloaded with the object perhaps still alive:
// destroys it and forgets it.
void LibraryUnloading();
