#pragma once

#include <string>

// Text crosses the system's edge here: the game's text and paths are UTF-8, the system's
// are UTF-16. Text that does not convert (bytes that are no UTF-8, a lone surrogate)
// gives an empty result, so that it names no file rather than a wrong one.
std::wstring Wide(const char* utf8);
inline std::wstring Wide(const std::string& utf8) { return Wide(utf8.c_str()); }
// False, with `utf8` left empty, when the text is no valid UTF-16.
bool ToUtf8(const wchar_t* text, std::string& utf8);
std::string Utf8(const wchar_t* text);
