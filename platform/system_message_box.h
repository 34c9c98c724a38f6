#pragma once

// The system's own message box behind message_box.h: modal, with an OK button and no owner
// window. False when none can be shown (no display); each system's folder implements it.
bool ShowSystemMessageBox(const char* title, const char* text, bool error);
