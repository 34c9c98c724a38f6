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
