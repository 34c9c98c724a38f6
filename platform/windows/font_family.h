#pragma once

#include <cstddef>
#include <string>

// The family name a TrueType or OpenType file gives its face (name 1 of its name table):
// the name GDI selects the face by once the file is registered. Prefers the Windows
// record in US English, then any Windows record, then a Macintosh one; characters beyond
// ASCII become '?'. Empty when the bytes are no such font or name no family.
std::string FontFamilyName(const unsigned char* bytes, std::size_t size);
