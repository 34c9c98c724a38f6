/*
 * Combines a local-network query finder with an optional master-list finder. Open builds both,
 * Poll hands each address a master lists to the local finder so it is queried directly, and Games
 * merges the direct answers with listed games not yet heard from. GameLine turns one result into a
 * tab-separated --list line.
 */
#include "program/game_search.h"

#include <algorithm>

#include "replay/build_id.h"
#include "sim/round.h"

std::unique_ptr<GameSearch> GameSearch::Open(const std::vector<LanAddress>& lan, const std::vector<LanAddress>& masters,
                                             std::string& error) {
    auto search = std::unique_ptr<GameSearch>(new GameSearch);
    search->lanFinder = LanFinder::Open(QueryAddresses(lan), error);
    if (!search->lanFinder) return nullptr;
    // Without masters no MasterFinder exists, so Poll and Games use the local finder alone and
    // MastersNamed answers false.
    if (!masters.empty()) {
        search->masterFinder = MasterFinder::Open(masters, SimulationBuildId(), error);
        if (!search->masterFinder) return nullptr;
    }
    return search;
}

void GameSearch::Poll(std::uint32_t nowMs) {
    if (masterFinder) {
        // The master is polled before the local finder, so games it has just listed are handed
        // over as hosts within the same pass.
        masterFinder->Poll(nowMs);
        std::vector<LanAddress> hosts;
        for (const MasterGame& g : masterFinder->Games()) hosts.push_back(g.listed.at);
        lanFinder->SetHosts(std::move(hosts));
    }
    lanFinder->Poll(nowMs);
}

std::vector<FoundGame> GameSearch::Games() const {
    std::vector<FoundGame> games = lanFinder->Games();
    if (!masterFinder) return games;
    for (const MasterGame& g : masterFinder->Games()) {
        const bool answered =
            std::any_of(games.begin(), games.end(), [&](const FoundGame& f) { return f.at == g.listed.at; });
        if (answered) continue;
        // A listed game that has not answered has no measured round trip, marked -1 (GameLine
        // prints "-"), and takes its port from the listed address.
        FoundGame listed{g.listed.at, g.listed.game, g.heardMs, -1};
        listed.game.port = g.listed.at.port;
        games.push_back(listed);
    }
    return games;
}

std::string GameLine(const FoundGame& found, std::uint64_t build) {
    std::string line = FormatLanAddress(found.at) + "\t" + (found.game.name.empty() ? FormatIpv4(found.at.ipv4) : found.game.name);
    if (found.game.build != build) return line + "\tanother version";
    line += RulesFromByte(found.game.rules).mode == SkirmishMode ? "\tSkirmish" : "\tClassic";
    line += "\t" + std::to_string(found.game.people) + " in, " + std::to_string(found.game.free) + " free";
    line += found.roundTripMs >= 0 ? "\t" + std::to_string(found.roundTripMs) + " ms" : "\t-";
    return line;
}
