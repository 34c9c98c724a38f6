#include "platform/windows/win32.h"

#include "platform/system_message_box.h"

bool ShowSystemMessageBox(const char* title, const char* text, bool error) {
    const UINT kind = MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION);
    return MessageBoxA(nullptr, text, title, kind) != 0;
}
