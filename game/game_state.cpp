/*
 * Holds the process-wide game state. rankTable starts as the crafts in index order, and RankCrafts
 * reorders it, then refreshes scoreLead and endCounter. Power-ups are heap objects owned by the
 * list and freed by ClearPowerUps, which also runs at exit.
 */
#include "game/game_state.h"

GameState gameState = Countdown;
std::int32_t countdown = 0;
Craft crafts[MaxCrafts];
std::int32_t craftCount = 0;
std::int32_t playerIndex = 0;
Craft* rankTable[MaxCrafts] = {
    &crafts[0],  &crafts[1],  &crafts[2],  &crafts[3],  &crafts[4],  &crafts[5],  &crafts[6],  &crafts[7],
    &crafts[8],  &crafts[9],  &crafts[10], &crafts[11], &crafts[12], &crafts[13], &crafts[14], &crafts[15],
    &crafts[16], &crafts[17], &crafts[18], &crafts[19], &crafts[20], &crafts[21], &crafts[22], &crafts[23],
    &crafts[24], &crafts[25], &crafts[26], &crafts[27], &crafts[28], &crafts[29], &crafts[30], &crafts[31],
};
std::int32_t scoreLead = 0;
float cruiseHeight = 0.0f;
EntityList powerUps;
namespace {
// Frees the power-ups still lying about when the program ends, before the list goes.
struct ReleaseAtExit {
    ~ReleaseAtExit() { ClearPowerUps(); }
} releaseAtExit;
}  // namespace
std::int32_t endCounter = 0;
std::int32_t endLimit = 0;
CraftPilot pilot;
RoundRules roundRules;

// Exchange sort: a later entry with a strictly higher score moves up, and only the two crafts
// swapped get their rank rewritten.
void RankCrafts() {
    for (int i = 0; i < craftCount; ++i) {
        for (int j = i + 1; j < craftCount; ++j) {
            if (rankTable[i]->score < rankTable[j]->score) {
                Craft* t = rankTable[i];
                rankTable[i] = rankTable[j];
                rankTable[j] = t;
                rankTable[j]->rank = j;
                rankTable[i]->rank = i;
            }
        }
    }
    const Craft& player = crafts[0];
    // The player is compared with the leader, or with second place when leading. Leading with 5
    // over 3 gives 2; trailing a leader of 5 with 3 gives -2.
    const int best = player.rank != 0 ? 0 : 1;
    scoreLead = best < craftCount ? player.score - rankTable[best]->score : 0;
    endCounter = craftCount > 0 ? rankTable[0]->score : 0;
}

void ClearPowerUps() {
    while (powerUps.count > 0) {
        // Taking from the end keeps each index valid while the list shrinks.
        delete static_cast<PowerUp*>(powerUps.Get(powerUps.count - 1));
        powerUps.Remove(powerUps.count - 1);
    }
}
