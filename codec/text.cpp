/*
 * Checks whether text can serve as a name, and turns any text into one by cutting it and masking
 * unprintable characters.
 */
#include "codec/text.h"

#include <algorithm>

bool IsName(std::string_view text) {
    return !text.empty() && text.size() <= MaxNameBytes && std::all_of(text.begin(), text.end(), IsPrintable);
}

std::string ToName(std::string_view text) {
    std::string name(text.substr(0, MaxNameBytes));
    std::replace_if(name.begin(), name.end(), [](char c) { return !IsPrintable(c); }, '?');
    return name;
}
