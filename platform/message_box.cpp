#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

namespace {
MessageBoxSink sink = nullptr;
}

void SetMessageBoxSink(MessageBoxSink newSink) { sink = newSink; }

void ShowMessageBox(const char* title, const char* text) {
    if (title == nullptr) title = "";
    if (text == nullptr) text = "";
    if (sink != nullptr) {
        sink(title, text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", title, text);
}

void ShowErrorMessage(const char* title, const char* text) {
    if (title == nullptr) title = "";
    if (text == nullptr) text = "";
    std::fprintf(stderr, "%s: %s\n", title, text);
    if (sink != nullptr) {
        sink(title, text);
        return;
    }
    // Without a running video system there is no display to show a box on.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}
