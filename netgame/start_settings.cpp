#include "netgame/start_settings.h"

namespace {
// Raised whenever the layout below changes.
constexpr std::uint8_t Layout = 1;
// layout u8, rules u8, world u64, next round delay u32, input delay u8; little-endian.
constexpr std::size_t Size = 15;

void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint64_t Get(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(in[at + std::size_t(i)]) << (8 * i);
    return v;
}
}  // namespace

std::vector<std::uint8_t> WriteStartSettings(const StartSettings& s) {
    std::vector<std::uint8_t> out;
    Put(out, Layout, 1);
    Put(out, s.rules, 1);
    Put(out, s.world, 8);
    Put(out, std::uint32_t(s.nextRoundDelay), 4);
    Put(out, s.inputDelay, 1);
    return out;
}

bool ReadStartSettings(std::span<const std::uint8_t> in, StartSettings& out) {
    if (in.size() != Size || in[0] != Layout) return false;
    const std::uint64_t delay = Get(in, 10, 4);
    const std::uint8_t inputDelay = in[14];
    if (delay > std::uint64_t(MaxNextRoundDelay) || inputDelay > MaxInputDelay) return false;
    out.rules = in[1];
    out.world = Get(in, 2, 8);
    out.nextRoundDelay = std::int32_t(delay);
    out.inputDelay = inputDelay;
    return true;
}
