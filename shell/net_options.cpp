/*
 * Builds the network side of a game from the command line. LoginName gives a name the network can
 * carry. OpenLink either joins the address asked or hosts on the port asked, and prefixes any
 * failure with what was tried. NetConfig fills a NetGameConfig from the line's role, name, player
 * count, input delay and hash interval, and from the level's simulation hash.
 */
#include "shell/net_options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "game/local_input.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "terrain/level.h"

namespace {
// A name kept to what the network carries: printable ASCII (others become '?'), at most
// MaxNameBytes.
std::string Carried(const char* text) {
    // A null login name becomes empty, so LoginName falls back to "Player".
    std::string name = text ? text : "";
    if (name.size() > MaxNameBytes) name.resize(MaxNameBytes);
    for (char& c : name)
        if (c < 0x20 || c > 0x7E) c = '?';
    return name;
}
}  // namespace

std::string LoginName() {
    const std::string name = Carried(LoginUserName());
    return name.empty() ? "Player" : name;
}

std::unique_ptr<EnetLink> OpenLink(const CommandLine& line, std::string& error) {
    std::unique_ptr<EnetLink> link;
    if (!line.join.empty()) {
        link = EnetLink::Join(line.join, line.port, error);
        // The link's own error text follows the prefix.
        if (!link) error = "Corvelane: cannot join " + line.join + ":" + std::to_string(line.port) + ": " + error;
        return link;
    }
    // A dedicated host flies no craft: every person is a joiner.
    const int joiners = line.dedicated ? MaxPeople : MaxPeople - 1;
    // Hosting listens on every IPv4 interface.
    link = EnetLink::Host("0.0.0.0", line.port, joiners, error);
    if (!link) {
        error = "Corvelane: cannot host on port " + std::to_string(line.port) + ": " + error;
        return link;
    }
    // The message shows the port the link reports, not the one the line asked for.
    std::fprintf(stderr, "Hosting on port %u\n", unsigned(link->Port()));
    std::fflush(stderr);
    return link;
}

NetGameConfig NetConfig(const CommandLine& line, const Level& level) {
    NetGameConfig config;
    // --dedicated wins over --host, and a machine with neither joins.
    config.role = line.dedicated ? NetRole::DedicatedHost : line.host ? NetRole::Host : NetRole::Joiner;
    if (!line.dedicated) config.name = line.name.empty() ? LoginName() : line.name;
    config.startWith = line.players;
    config.rules = LocalRulesByte();
    config.world = level.SimulationHash();
    // A negative input delay keeps the config's default.
    if (line.inputDelay >= 0) config.inputDelay = line.inputDelay;
    // Clamping before the cast keeps a large interval from turning negative: 3000000000 becomes
    // 2147483647.
    config.hashEvery = int(std::min<std::uint32_t>(HashLineInterval(line), INT_MAX));
    return config;
}
