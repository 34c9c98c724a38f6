#pragma once

#include <memory>
#include <string>

#include "net/enet_link.h"
#include "netgame/net_game.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "shell/activity_owner.h"
#include "program/net_loop.h"
#include "program/public_game.h"

// A network game in the window (--host or --join, or the Net game menus). Every 10 ms tick
// hands the link's events to the game, reads this machine's record from the devices (the
// local pointer, Escape and the menu work as in a game played alone, and never reach the
// simulation but through the record), runs the game's tick at the session's pace with its
// sounds, and prints the hash lines of the ticks every machine agrees on. A host without
// --players starts the game when its person lets go of fire. The frame shows the
// gathering, "Waiting for NAME", or why the game ended over the picture; an end is also a
// line on standard error, and the window stays until the player quits. Once the host has
// gone, a person who flew plays on alone in the same game, recorded and hashed as before;
// one who only watched plays a game of this machine's one person.
class NetworkPlay final : public Activity, public Overlay {
public:
    // Opens the link the command line asks for. Null, with `error` set to one line for
    // standard error, when the link cannot be made; nothing else has changed then.
    // The game runs on `played`, the window's game.
    static std::unique_ptr<NetworkPlay> Open(const CommandLine& line, SimState& played, std::string& error);
    ~NetworkPlay() override;

    bool Begin(std::string& error) override;
    void Tick() override;
    void DrawOver() const override;
    // A host gathering people starts with those in now. False when this is no such host.
    bool StartNow();
    // Leaves the game (every connection closed) and answers 1 when the host refused this
    // machine, the machines fell out of sync or a recording failed, else 0. The window's
    // game is then a fresh game of this machine's one person by its settings.
    int End() override;

    const NetGame& Net() const { return *net; }
    std::uint16_t Port() const { return link->Port(); }  // this host's port, or the one joined

private:
    NetworkPlay(const CommandLine& line, SimState& played, std::unique_ptr<EnetLink> link);
    void StartOnFire(const PlayerInput& record);
    void ShowRoundTrips();
    void ShowInLobby();
    void ShowInView(bool ticked);
    void CloseLobbyAtStart(NetGame::Phase before) const;

    SimState& played;
    std::unique_ptr<EnetLink> link;
    // A host with Internet on (--public, or the Net game menu's switch).
    std::unique_ptr<PublicGame> publicGame;
    NetGameConfig config;
    std::unique_ptr<NetGame> net;
    // Once the game is this machine's own (Local: the host went while this person watched),
    // its ticks run here: unrecorded, without lines.
    GameRun localRun;
    LocalSource localSource;
    NetLines lines;
    bool hostingHere = false;
    bool startOnFire = false;  // a host without --players starts when its person lets go of fire
    bool startAtOnce = false;  // a host that is all the people asked for
    bool fireHeld = false;
};
