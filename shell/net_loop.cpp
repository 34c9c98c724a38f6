/*
 * Helpers around a network game's loop: printing its hash lines, turning its state into an exit
 * status, echoing its notices, leaving it and announcing it. Hash lines and notices are taken from
 * the game as they are printed, so each one is printed only once.
 */
#include "shell/net_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "replay/hash_lines.h"

void NetLines::Print(NetGame& game) {
    if (!on) return;
    // The tick-0 line is printed once, on the first call after a rollback source exists, and only
    // while that source still stands at tick 0.
    if (!begun && game.Source()) {
        begun = true;
        // One who came late starts from a later state: its first line is that of a later
        // final tick, as every machine prints it.
        if (game.Source()->Rollback().CurrentTick() == 0) PrintTickLine(0, game.Source()->Rollback().SavedHash(0));
    }
    for (const HashLine& line : game.TakeHashLines()) PrintHashLine(line);
}

int NetGameStatus(const NetGame& game) {
    const RollbackSource* sim = game.Source();
    const bool outOfSync = sim && (sim->Rollback().OutOfSync() || sim->Broken());
    // The status is 1 for a refused game, a rollback out of sync or broken, or a failed recording;
    // a game with no source yet counts as in sync.
    return game.Refused() || outOfSync || game.RecordingFailed() ? 1 : 0;
}

void PrintNotices(NetGame& game) {
    for (const std::string& notice : game.TakeNotices()) std::fprintf(stderr, "%s\n", notice.c_str());
    std::fflush(stderr);
}

void LeaveNetGame(EnetLink& link, NetGame& game) {
    if (game.CurrentPhase() != NetGame::Phase::Ended) game.Leave();
    // After leaving, the link is still polled for a quarter second, in waits of up to 10 ms, and
    // the events it returns are dropped.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    LinkEvent event;
    while (std::chrono::steady_clock::now() < end) link.Poll(event, 10);
}

void AnnounceGame(EnetLink& link, const NetGame& game, const NetGameConfig& config) {
    GameAnnouncement announcement;
    announcement.build = config.build;
    announcement.port = link.Port();
    announcement.rules = config.rules;
    const auto people = std::count_if(game.Names().begin(), game.Names().end(),
                                      [](const std::string& name) { return !name.empty(); });
    announcement.people = std::uint8_t(people);
    // With more named places than MaxPlayers, the clamp gives 0 free places rather than a negative
    // count cast into the byte.
    announcement.free = std::uint8_t(std::max<long>(0, MaxPlayers - people));
    announcement.name = config.name;
    link.Announce(announcement);
}
