#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The host's settings for everyone, carried in the start message: what the simulation
// starts from besides the people, and the input delay every machine uses.
struct StartSettings {
    std::uint8_t rules = 0;          // the first round's, laid out as PlayerInput::rules
    std::uint64_t world = 0;         // the level the host plays: a joiner must have loaded the same
    std::int32_t nextRoundDelay = 0; // SimStart::nextRoundDelay
    std::uint8_t inputDelay = 3;     // ticks
};

inline constexpr std::int32_t MaxNextRoundDelay = 60000;  // ten minutes
inline constexpr std::uint8_t MaxInputDelay = 10;

// Empty for settings out of range.
std::vector<std::uint8_t> WriteStartSettings(const StartSettings&);
// False for bytes of another layout or values out of range; `out` is then unchanged.
bool ReadStartSettings(std::span<const std::uint8_t>, StartSettings& out);
