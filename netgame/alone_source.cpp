/*
 * Runs one final tick per pass from records built here. Every place starts out as left, place 0
 * takes only the fire and menu bits and rules, and this machine's place takes its whole record.
 */
#include "netgame/alone_source.h"

#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/places.h"
#include "replay/runner.h"

bool AloneSource::Pass(Runner& runner, const PlayerInput& own) {
    PlayerInput records[MaxPlayers];
    for (PlayerInput& record : records) record = LeftRecord;
    records[0].buttons = std::uint8_t(own.buttons & (InputFire | InputMenuOpen));
    records[0].rules = own.rules;
    // Written after place 0, so that when person is 0 the whole record wins.
    records[person] = own;
    ticks = runner.Log().Ticks() + 1;
    runner.Run(ticks, records);
    return true;
}

std::uint64_t AloneSource::FinalHash(const SimState& game, std::uint32_t) const { return StateHash(game); }
