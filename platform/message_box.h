#pragma once

// A modal message with an OK button and no owner window. Where no display can be opened
// the message goes to standard error as "title: text" instead.
void ShowMessageBox(const char* title, const char* text);

// Tests and command-line tools take the messages themselves: while a sink is set every
// message goes to it and nothing is shown. Null restores the default.
using MessageBoxSink = void (*)(const char* title, const char* text);
void SetMessageBoxSink(MessageBoxSink sink);

// An error that must not go unseen: always one line "title: text" on standard error, and
// also a message box while the video system runs (or the sink, while one is set).
void ShowErrorMessage(const char* title, const char* text);
