/*
 * Wraps a NetGame's tick, end and exit status for the program's loop. NetLines prints its hash
 * lines around each tick. EndNetGame leaves, flushes the last lines and notices, and answers the
 * status. GameOf builds the announcement a host sends out.
 */
#include "program/net_loop.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "replay/hash_lines.h"

void NetLines::Print(NetGame& net) {
    if (!on) return;
    if (!begun && net.Source()) {
        begun = true;
        // One who came late starts from a later state: its first line is that of a later
        // final tick, as every machine prints it.
        if (net.Source()->Rollback().CurrentTick() == 0) PrintTickLine(0, net.Source()->Rollback().SavedHash(0));
    }
    for (const HashLine& line : net.TakeHashLines()) PrintHashLine(line);
}

bool TickNetGame(NetGame& net, NetLines& lines, const PlayerInput& record) {
    // Lines are printed both before and after the tick, so those produced between ticks, as well
    // as by the tick itself, come out in order.
    lines.Print(net);
    const bool ticked = net.Ticking() && net.Tick(record);
    lines.Print(net);
    return ticked;
}

int EndNetGame(EnetLink& link, NetGame& net, NetLines& lines, const std::function<void(const std::string&)>& say) {
    LeaveNetGame(link, net);
    lines.Print(net);
    for (const std::string& notice : net.TakeNotices()) say(notice);
    return NetGameStatus(net);
}

int NetGameStatus(const NetGame& net) {
    const RollbackSource* sim = net.Source();
    const bool outOfSync = sim && (sim->Rollback().OutOfSync() || sim->Broken());
    // The status is 1 for a refusal, an out-of-sync or broken rollback source, or a failed
    // recording. It is 0 otherwise, including when no source was ever made.
    return net.Refused() || outOfSync || net.RecordingFailed() ? 1 : 0;
}

void SayOnStandardError(const std::string& notice) {
    std::fprintf(stderr, "%s\n", notice.c_str());
    std::fflush(stderr);
}

void PrintNotices(NetGame& net) {
    for (const std::string& notice : net.TakeNotices()) SayOnStandardError(notice);
}

void LeaveNetGame(EnetLink& link, NetGame& net) {
    if (net.CurrentPhase() != NetGame::Phase::Ended) net.Leave();
    const std::uint32_t start = TimeMs();
    LinkEvent event;
    while (TimeMs() - start < 250) link.Poll(event, 10);
}

void AnnounceGame(EnetLink& link, const NetGame& net, const NetGameConfig& config) {
    link.Announce(GameOf(link, net, config));
}

GameAnnouncement GameOf(const EnetLink& link, const NetGame& net, const NetGameConfig& config) {
    GameAnnouncement announcement;
    announcement.build = config.build;
    announcement.port = link.Port();
    announcement.rules = config.rules;
    const auto people = std::count_if(net.Names().begin(), net.Names().end(),
                                      [](const std::string& name) { return !name.empty(); });
    announcement.people = std::uint8_t(people);
    // Floored at 0 so that more names than MaxPlayers cannot wrap the byte; with 3 named seats and
    // a MaxPlayers of 8, free is 5.
    announcement.free = std::uint8_t(std::max<long>(0, MaxPlayers - people));
    announcement.name = config.name;
    return announcement;
}
