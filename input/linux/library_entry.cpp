#include <dlfcn.h>

#include "input/library_entry.h"

namespace {

// The load address of this library stands in for its module handle.
void* OwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnModule), &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

__attribute__((constructor)) void OnLoad() { LibraryLoaded(OwnModule()); }

__attribute__((destructor)) void OnUnload() { LibraryUnloading(); }

}  // namespace
