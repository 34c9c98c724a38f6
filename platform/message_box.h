#pragma once

// A modal message with an OK button and no owner window. Where no display can be opened
// the message goes to standard error as "title: text" instead.
void ShowMessageBox(const char* title, const char* text);

// Tests and command-line tools take the messages themselves: while a sink is set every
// message goes to it and nothing is shown. Null restores the default.
using MessageBoxSink = void (*)(const char* title, const char* text);
void SetMessageBoxSink(MessageBoxSink sink);
