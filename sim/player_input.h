#pragma once

#include <cstdint>

// Everything the simulation takes from one person in one tick. The shell fills it from the
// devices (or a replay, or the network delivers it); the tick reads nothing else of that
// person. A plain 8-byte record, the same on every machine, so that it can be written to a
// replay and sent over the network as it is.
struct PlayerInput {
    std::int16_t cursorX = 0;   // the virtual pointer, -384..384, y upwards
    std::int16_t cursorY = 0;
    std::uint8_t buttons = 0;   // InputButton bits
    std::uint8_t stroke = 0;    // the gesture stroke of this tick's mouse motion (Stroke code 0..4)
    std::uint8_t commands = 0;  // InputCommand bits: what the person chose in the menu this tick
    std::uint8_t rules = 0;     // the next round's settings: bits 0-3 the game mode, 4-7 the pilot skill

    friend bool operator==(const PlayerInput&, const PlayerInput&) = default;
};
static_assert(sizeof(PlayerInput) == 8, "PlayerInput is the 8-byte record of replays and packets");

enum InputButton : std::uint8_t {
    InputFire = 1,
    InputAltFire = 2,
    InputHardLeft = 4,
    InputHardRight = 8,
    InputBoost = 16,
    InputBrake = 32,
    InputGesture = 64,
    InputMenuOpen = 128,  // the person's menu is open: the craft's controls are skipped
};

enum InputCommand : std::uint8_t {
    InputForfeit = 1,  // "Forfeit" chosen in the menu
    // Who flies a person's craft, in a network game. The host writes InputLeft into the
    // records of a person who has gone: from the first such record a Skirmish pilot flies
    // the craft, and at each round start it stays with a pilot while the record says so.
    // A person who has come during a round sets InputJoin in their own records: a round
    // start that reads it seats them, their craft theirs from that round on.
    InputLeft = 2,
    InputJoin = 4,
};
