/*
 * Builds the name the host gives a person. It trims what ToName makes of the asked name, and
 * replaces an empty result or "You" with "Player N". If that name is taken, it appends " 2", " 3"
 * and so on until no name in `taken` matches it, ignoring ASCII case.
 */
#include "netgame/person_name.h"

#include <algorithm>

#include "codec/text.h"

namespace {
bool SameName(const std::string& a, const std::string& b) {
    // Only ASCII A to Z are folded; every other byte, including those of multibyte characters,
    // must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}
}  // namespace

std::string PersonName(const std::string& asked, std::size_t place, const std::vector<std::string>& taken) {
    std::string name = Trimmed(ToName(asked));
    // Places count from 0, so place 0 becomes "Player 1".
    if (name.empty() || SameName(name, "You")) name = "Player " + std::to_string(place + 1);
    const auto isTaken = [&](const std::string& n) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameName(t, n); });
    };
    // A game holds at most a few people, so a free number comes soon.
    std::string unique = name;
    for (int n = 2; isTaken(unique); ++n) {
        const std::string suffix = " " + std::to_string(n);
        // The base is cut so that base plus suffix fits MaxNameBytes; a suffix " 2" leaves
        // MaxNameBytes - 2 bytes of name. Trimming after the cut stops a space left at its end
        // from doubling the suffix's space.
        unique = Trimmed(name.substr(0, MaxNameBytes - suffix.size())) + suffix;
    }
    return unique;
}
