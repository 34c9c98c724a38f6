#pragma once

#include <array>
#include <cstdint>
#include <span>

// SipHash-2-4: a keyed hash of short inputs whose values nobody can foretell or forge
// without the key, for numbers a stranger must not guess or steer.
using SipKey = std::array<std::uint64_t, 2>;

std::uint64_t SipHash(const SipKey& key, std::span<const std::uint8_t> bytes);

// A key nobody can foretell, from the system's source of randomness.
SipKey RandomSipKey();
