#include "program/net_options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "codec/text.h"
#include "program/settings.h"
#include "sim/players.h"
#include "platform/process.h"
#include "program/command_line.h"
#include "sim/level/level.h"

std::string LoginName() {
    const std::string name = ToName(LoginUserName());
    return name.empty() ? "Player" : name;
}

std::unique_ptr<EnetLink> OpenLink(const CommandLine& line, std::string& error) {
    std::unique_ptr<EnetLink> link;
    if (!line.join.empty()) {
        link = EnetLink::Join(line.join, line.port, error);
        if (!link) error = "Corvelane: cannot join " + line.join + ":" + std::to_string(line.port) + ": " + error;
        return link;
    }
    // A dedicated host flies no craft: every person is a joiner.
    const int joiners = line.dedicated ? MaxPlayers : MaxPlayers - 1;
    link = EnetLink::Host("0.0.0.0", line.port, joiners, error);
    if (!link) {
        error = "Corvelane: cannot host on port " + std::to_string(line.port) + ": " + error;
        return link;
    }
    std::fprintf(stderr, "Hosting on port %u\n", unsigned(link->Port()));
    std::fflush(stderr);
    return link;
}

std::vector<LanAddress> MasterAddresses(const CommandLine& line) {
    if (!line.masters.empty()) return line.masters;
    std::vector<LanAddress> masters;
    std::string error;
    // The settings were checked as they were read: one that is not a list is none.
    ParseMasterList(settings.master, masters, error);
    return masters;
}

NetGameConfig NetConfig(const CommandLine& line, const Level& level) {
    NetGameConfig config;
    config.role = line.dedicated ? NetRole::DedicatedHost : line.host ? NetRole::Host : NetRole::Joiner;
    // A person's name for a host that plays, the game's name in Join lists for a dedicated
    // host (without one, Join lists show its address).
    config.name = line.name.empty() && !line.dedicated ? LoginName() : line.name;
    config.startWith = line.players;
    config.rules = LocalRulesByte();
    config.world = level.SimulationHash();
    if (line.inputDelay >= 0) config.inputDelay = line.inputDelay;
    config.hashEvery = int(std::min<std::uint32_t>(HashLineInterval(line), INT_MAX));
    if (!line.join.empty()) config.hostAddress = line.join + ":" + std::to_string(line.port);
    config.recordTo = line.record;
    return config;
}
