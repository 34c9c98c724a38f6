#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A saved simulation state as it travels to a machine that comes to a game under way:
// deflated (a state is mostly small numbers and zeros), and inflated again with its size
// held to what the host announced.
std::vector<std::uint8_t> PackState(std::span<const std::uint8_t> state);
// False for bytes that do not inflate to exactly `size` bytes.
bool UnpackState(std::span<const std::uint8_t> packed, std::uint32_t size, std::vector<std::uint8_t>& out);
