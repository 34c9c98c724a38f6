/*
 * Sends messages to the installed sink, else to a system box, else to standard error. Errors
 * always reach standard error first. The sink is one process-wide pointer with no lock.
 */
#include "platform/message_box.h"

#include <cstdio>

#include "platform/system_message_box.h"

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
    // An information message goes to standard error only when the system box cannot be shown.
    if (!ShowSystemMessageBox(title, text, false)) std::fprintf(stderr, "%s: %s\n", title, text);
}

void ShowErrorMessage(const char* title, const char* text) {
    if (title == nullptr) title = "";
    if (text == nullptr) text = "";
    std::fprintf(stderr, "%s: %s\n", title, text);
    // Flushed before any box, so the line appears even if the box blocks or the program ends.
    std::fflush(stderr);
    if (sink != nullptr) {
        sink(title, text);
        return;
    }
    ShowSystemMessageBox(title, text, true);
}
