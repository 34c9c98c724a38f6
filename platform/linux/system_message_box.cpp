#include "platform/system_message_box.h"

#include <SDL.h>

// An error box needs the running video system: without it there is no display to show a
// box on, and the error has gone to standard error already.
bool ShowSystemMessageBox(const char* title, const char* text, bool error) {
    if (error && !SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const Uint32 kind = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    return SDL_ShowSimpleMessageBox(kind, title, text, nullptr) == 0;
}
