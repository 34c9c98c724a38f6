#pragma once

// What a host tells a machine looking for games, on the local network and through a master
// server alike, and the one description of its fields for both ways.

#include <cstdint>
#include <string>

#include "codec/text.h"
#include "sim/players.h"

struct GameAnnouncement {
    std::uint64_t build = 0;   // the host's build identifier: another build cannot join
    std::uint16_t port = 0;    // the game port to join
    std::uint8_t rules = 0;    // the next round's rules, laid out as PlayerInput::rules
    std::uint8_t people = 0;   // people in the game
    std::uint8_t free = 0;     // places left for joiners: with the people, at most MaxPlayers
    std::string name;          // the game's name (IsName), or empty for a game known by its address

    bool operator==(const GameAnnouncement&) const = default;
};

// The fields after the build and the port: what a list of games shows of each.
template <class S>
void DescribeGameShown(S& s, GameAnnouncement& game) {
    s.U8(game.rules);
    s.U8(game.people);
    s.U8(game.free);
    s.Check(game.people + game.free <= MaxPlayers);
    s.Text(game.name, MaxNameBytes);
    s.Check(game.name.empty() || IsName(game.name));
}

// Every field: the build (8 bytes), the port (2 bytes, never 0), then the shown fields.
template <class S>
void DescribeGame(S& s, GameAnnouncement& game) {
    s.U64(game.build);
    s.U16(game.port);
    s.Check(game.port != 0);
    DescribeGameShown(s, game);
}
