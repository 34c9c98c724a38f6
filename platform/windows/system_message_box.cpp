/*
 * Shows a modal message box with one OK button, brought to the front, from UTF-8 title and text;
 * false only when the box cannot be shown.
 */
#include "platform/windows/win32.h"

#include "platform/system_message_box.h"

#include "platform/windows/wide_text.h"

bool ShowSystemMessageBox(const char* title, const char* text, bool error) {
    const UINT kind = MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION);
    return MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(), kind) != 0;
}
