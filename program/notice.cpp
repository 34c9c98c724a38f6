#include "program/notice.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/clock.h"

namespace {
// More than this many at once push the oldest out.
constexpr std::size_t MaxNotices = 8;

struct Notice {
    std::string text;
    std::uint32_t until;  // TimeMs
    bool held = false;    // shown until the program ends
};
std::vector<Notice> notices;

bool Due(const Notice& n, std::uint32_t now) { return n.held || static_cast<std::int32_t>(n.until - now) > 0; }

void DropPast() {
    const std::uint32_t now = TimeMs();
    std::erase_if(notices, [now](const Notice& n) { return !Due(n, now); });
}

// With the list full, the oldest notice that is not held gives way.
void MakeRoom() {
    if (notices.size() < MaxNotices) return;
    const auto oldest = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return !n.held; });
    notices.erase(oldest != notices.end() ? oldest : notices.begin());
}

}  // namespace

void ShowNotice(const std::string& text, int seconds) {
    std::fprintf(stderr, "%s\n", text.c_str());
    DropPast();
    std::erase_if(notices, [&](const Notice& n) { return n.text == text; });
    MakeRoom();
    notices.push_back({text, TimeMs() + static_cast<std::uint32_t>(seconds) * 1000u});
}

void HoldNotice(const std::string& text) {
    std::erase_if(notices, [&](const Notice& n) { return n.text == text; });
    MakeRoom();
    notices.push_back({text, 0, true});
}

std::vector<std::string> ShownNotices() {
    DropPast();
    std::vector<std::string> texts;
    for (const Notice& n : notices) texts.push_back(n.text);
    return texts;
}
