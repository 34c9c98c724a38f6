/*
 * Keeps the rank table sorted by falling score and derives the lead and end counter from it.
 */
#include "sim/game_state.h"

#include "sim/sim_state.h"

void RankCrafts(SimState& s) {
    for (int i = 0; i < s.craftCount; ++i) {
        for (int j = i + 1; j < s.craftCount; ++j) {
            if (s.crafts[s.rankTable[i]].score < s.crafts[s.rankTable[j]].score) {
                const std::int32_t t = s.rankTable[i];
                s.rankTable[i] = s.rankTable[j];
                s.rankTable[j] = t;
                s.crafts[s.rankTable[j]].rank = j;
                s.crafts[s.rankTable[i]].rank = i;
            }
        }
    }
    const Craft& player = s.crafts[0];
    // Craft 0's lead is measured against the leader, or against the runner-up when craft 0 leads,
    // so it is negative when behind.
    const int best = player.rank != 0 ? 0 : 1;
    s.scoreLead = best < s.craftCount ? player.score - s.crafts[s.rankTable[best]].score : 0;
    s.endCounter = s.craftCount > 0 ? s.crafts[s.rankTable[0]].score : 0;
}
