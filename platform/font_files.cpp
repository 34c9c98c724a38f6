/*
 * Keeps the registered font files in one process-wide list, in registration order. Lookups scan
 * the list and fall back to its last entry.
 */
#include "platform/font_files.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<FontFile> files;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const char* b) {
    const std::string other(b);
    // Lengths must match too, because the four-iterator equal is false when they differ.
    return std::equal(a.begin(), a.end(), other.begin(), other.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

void RememberFontFile(const char* path, const std::string& family) {
    files.push_back({path, family});
}

bool ForgetFontFile(const char* path) {
    // Walks backward, so the latest registration of a repeated path is the one removed.
    for (auto it = files.end(); it != files.begin();) {
        --it;
        if (it->path == path) {
            files.erase(it);
            return true;
        }
    }
    return false;
}

const FontFile* FindFontFile(const char* name) {
    if (files.empty()) return nullptr;
    for (const FontFile& f : files) {
        if (name && SameName(f.family, name)) return &f;
    }
    return &files.back();
}
