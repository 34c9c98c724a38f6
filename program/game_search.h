#pragma once

// Looking for games on this network and on the internet together: the local network's
// queries (LanFinder) and the master servers' lists (MasterFinder), each game listed by a
// master then asked directly, as a local one is, for what it is now and its round trip. The
// Join menu and --list show what this finds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/lan_finder.h"
#include "net/master_finder.h"

class GameSearch {
public:
    // Asks `lan` (QueryAddresses: the given addresses or the local broadcasts) and every
    // master of `masters`. Null, with `error` set, when no socket can be opened.
    static std::unique_ptr<GameSearch> Open(const std::vector<LanAddress>& lan, const std::vector<LanAddress>& masters,
                                            std::string& error);

    // Asks and reads what is due; never waits. `nowMs` may wrap.
    void Poll(std::uint32_t nowMs);
    // The games found, each once: those that answered (on this network or listed by a
    // master), in the order first heard, then those a master lists that have not answered
    // yet, without a round trip.
    std::vector<FoundGame> Games() const;
    bool MastersNamed() const { return masterFinder != nullptr; }

private:
    std::unique_ptr<LanFinder> lanFinder;
    std::unique_ptr<MasterFinder> masterFinder;
};

// One line of --list for a game found: "ADDRESS:PORT", the name (the address for a game
// without one), the mode, the people in and the places free, and the round trip, separated
// by tabs; "another version" in place of the rest for a game of another build.
std::string GameLine(const FoundGame& found, std::uint64_t build);
