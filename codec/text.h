#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that travels between machines and is shown on their screens: printable ASCII only,
// so that every machine can draw it and none of it can move a terminal's cursor.
constexpr bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

// A person's name, or a game's, as every machine shows it: 1 to MaxNameBytes printable
// characters.
inline constexpr std::size_t MaxNameBytes = 24;
bool IsName(std::string_view text);

// `text` made into what a name may hold, as far as it goes: cut to MaxNameBytes, every
// character that is not printable as '?'. Empty for empty text.
std::string ToName(std::string_view text);
