// Records a Skirmish game of scripted people on the game's level, without a window and as
// fast as it runs, and prints its hash lines as `Corvelane --record` does: a replay made
// by one build for another build's `Corvelane --replay FILE --headless` to play back to the
// same lines. Run in the game's folder (it reads the level from there). What the game went
// through goes to standard error, so that a test can require it.
//   record_scripted FILE PEOPLE TICKS
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/combat/projectile.h"
#include "sim/sim_state.h"
#include "replay/game_run.h"
#include "tests/replay/script_source.h"
#include "tests/replay/scripted_skirmish.h"

int main(int argc, char** argv) {
    const int people = argc == 4 ? std::atoi(argv[2]) : 0;
    const int ticks = argc == 4 ? std::atoi(argv[3]) : 0;
    if (people < 1 || people > MaxPlayers || ticks < 1) {
        std::fprintf(stderr, "usage: record_scripted FILE PEOPLE(1-%d) TICKS\n", MaxPlayers);
        return 2;
    }
    static Level level;
    static SimState game;
    static GameRun session(game);
    if (!BeginScriptedSkirmish("record_scripted", level, session, people, argv[1])) return 1;
    int deaths = 0, respawns = 0, powerUpsTaken = 0;
    bool fired[ProjectileKinds] = {};
    ScriptSource source(people, ScriptedSkirmishRecord);
    for (int t = 0; t < ticks; ++t) {
        bool dead[MaxCrafts];
        for (int i = 0; i < MaxCrafts; ++i) dead[i] = game.crafts[i].IsDead();
        const std::vector<PowerUp> lying = game.powerUps;
        const bool playing = game.gameState == Playing;
        if (!session.Tick(source, PlayerInput{})) {
            std::fprintf(stderr, "%s\n", session.Error().c_str());
            return 1;
        }
        for (int i = 0; playing && game.gameState == Playing && i < game.craftCount; ++i) {
            deaths += !dead[i] && game.crafts[i].IsDead();
            respawns += dead[i] && !game.crafts[i].IsDead();
        }
        // A power-up touched is used up and gone within the tick; another may appear elsewhere.
        for (const PowerUp& u : lying)
            powerUpsTaken += playing && PowerUpTaken(game, u);
        for (const Projectile& p : game.projectiles)
            if (p.kind >= 0 && p.kind < ProjectileKinds) fired[p.kind] = true;
    }
    std::string kinds;
    for (int k = 0; k < ProjectileKinds; ++k)
        if (fired[k]) kinds += (kinds.empty() ? "" : " ") + std::to_string(k);
    std::fprintf(stderr, "crafts %d, deaths %d, respawns %d, power-ups taken %d, shot kinds %s\n", game.craftCount,
                 deaths, respawns, powerUpsTaken, kinds.c_str());
    return session.End() ? 0 : 1;
}
