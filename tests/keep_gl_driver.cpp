// Linked into every test program of the sanitizer build. Mesa's software driver leaks a
// small block when an X display closes (SDL_Quit, or the last window of a test going
// away) and is then unloaded; the leak checker can no longer name the module of that
// block, so no suppression matches it. Loading the driver once more with RTLD_NODELETE
// keeps it in memory until the process ends, and its own globals still reach the block.
#include <dlfcn.h>

namespace {

const bool kept = dlopen(GL_DRIVER_FILE, RTLD_LAZY | RTLD_NODELETE) != nullptr;

}  // namespace
