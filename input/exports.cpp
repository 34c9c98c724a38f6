#include <dlfcn.h>

#include <cstdint>
#include <new>

#include "input/mdi_inp_subsys.h"

#define RAVIK_EXPORT __attribute__((visibility("default")))

namespace {

MDIInpSubsys* instance = nullptr;
std::uint32_t referenceCount = 0;
void* libraryModule = nullptr;

// The load address of this library stands in for its module handle.
void* OwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnModule), &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

__attribute__((constructor)) void OnLoad() { libraryModule = OwnModule(); }

// The library is unloaded (normally at process exit) with the object still alive. The
// pointer and count are cleared too, so that a late ReleaseInterface finds nothing to free.
__attribute__((destructor)) void OnUnload()
{
    delete instance;
    instance = nullptr;
    referenceCount = 0;
}

}  // namespace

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
