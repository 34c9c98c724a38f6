#pragma once

#include <string>

// The font files registered with AddFontFile, each with its face's family name: one list
// for every system's fonts.

struct FontFile {
    std::string path;    // as given when registered
    std::string family;  // the face's own family name
};

void RememberFontFile(const char* path, const std::string& family);
// Forgets the latest registration of the path; false when it has none.
bool ForgetFontFile(const char* path);
// The file whose family is `name` (without regard to ASCII case), else the one registered
// last; null when none is.
const FontFile* FindFontFile(const char* name);
