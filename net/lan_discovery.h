#pragma once

// Finding games on the local network: a machine looking for games sends a query to the
// game port of every address on its list (broadcast addresses by default), and every host
// that gets it answers from its game port with an announcement of its game. Both are raw
// datagrams beside ENet's own, told apart by their first four bytes. The reader trusts
// nothing it is sent.
//
// A query is padded to QueryBytes, more than the longest announcement, so that a host
// answering a query with a forged sender address sends no more than it was sent.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/game_announcement.h"

// The port a game is hosted on, and asked at, unless told otherwise.
inline constexpr std::uint16_t DefaultGamePort = 28420;

// Changes whenever the announcement's layout does; an answer of another layout is ignored.
inline constexpr std::uint8_t DiscoveryVersion = 1;
inline constexpr std::size_t QueryBytes = 64;

// The bytes of a query.
std::vector<std::uint8_t> WriteQuery();
// True for the bytes of a query, of this layout or a later one. ENet drops every datagram
// that begins as a query or an announcement does, as a packet for a connection its hosts
// never have.
bool IsQuery(std::span<const std::uint8_t> bytes);

// The bytes of an announcement, at most QueryBytes; none for one whose values a reader
// would refuse.
std::vector<std::uint8_t> WriteAnnouncement(const GameAnnouncement&);
// False, leaving `out` as it was, for anything but one whole announcement of this layout
// with its values in range.
bool ReadAnnouncement(std::span<const std::uint8_t> bytes, GameAnnouncement& out);
