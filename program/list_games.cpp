#include "program/list_games.h"

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "program/command.h"
#include "program/game_search.h"
#include "program/net_options.h"
#include "program/settings.h"
#include "replay/build_id.h"

int ListGames(const CommandLine& line) {
    // The masters may come from the settings.
    if (std::string ignored; !LoadSettings(ignored)) std::fprintf(stderr, "%s\n", ignored.c_str());
    std::string error;
    const std::unique_ptr<GameSearch> search = GameSearch::Open(line.lan, MasterAddresses(line), error);
    if (!search) {
        std::fprintf(stderr, "Corvelane: %s\n", error.c_str());
        return 1;
    }
    if (!search->MastersNamed()) std::fprintf(stderr, "%s\n", NoMasterText);
    const std::uint32_t start = TimeMs();
    // A master's list comes back within a round trip, and the direct query to each game it
    // lists goes out as soon as it does: a second and a half hears from both.
    while (TimeMs() - start < ListForMs) {
        search->Poll(TimeMs());
        SleepMs(2);
    }
    search->Poll(TimeMs());
    for (const FoundGame& found : search->Games()) std::printf("%s\n", GameLine(found, SimulationBuildId()).c_str());
    std::fflush(stdout);
    return 0;
}
