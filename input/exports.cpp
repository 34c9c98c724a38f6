#include <cstdint>
#include <new>

#include "input/library_entry.h"
#include "input/mdi_inp_subsys.h"

// Default visibility lets a function leave the library where symbols are hidden unless
// marked; a DLL exports what its module-definition file lists.
#define RAVIK_EXPORT __attribute__((visibility("default")))

namespace {

MDIInpSubsys* instance = nullptr;
std::uint32_t referenceCount = 0;
void* libraryModule = nullptr;

}  // namespace

void LibraryLoaded(void* module) { libraryModule = module; }

// The pointer and count are cleared too, so that a late ReleaseInterface finds nothing to
// free.
void LibraryUnloading()
{
    delete instance;
    instance = nullptr;
    referenceCount = 0;
}

extern "C" RAVIK_EXPORT InputSubsystem* GetInterface()
{
    if (instance == nullptr) {
        instance = new (std::nothrow) MDIInpSubsys(libraryModule);
        if (instance == nullptr)
            return nullptr;
    }
    ++referenceCount;
    return instance;
}

extern "C" RAVIK_EXPORT bool ReleaseInterface()
{
    if (instance == nullptr || referenceCount == 0)
        return true;
    if (--referenceCount > 0)
        return false;
    delete instance;
    instance = nullptr;
    return true;
}
