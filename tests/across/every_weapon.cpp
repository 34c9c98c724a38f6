// A Skirmish game of scripted people in which every kind of power-up comes into play,
// without a window and as fast as it runs, for the tests that compare the two systems
// tick for tick. The game itself spawns power-ups of two kinds only, so a recording never
// holds the others, nor the missiles one of them hands over: every 40 ticks this program
// lays the next power-up of a round of every kind in the way of a person's craft, which
// flies into it: each person's craft in turn takes a whole round (the plasma's twice, to
// its top level; missiles after bombs), and the last person holds the trigger long enough
// for a charged shot now and then. It prints the hash lines every 100 ticks and the end line as a recorder
// does, and on standard error what the game went through: the power-up kinds taken and
// the projectile kinds fired. Run in the game's folder (it reads the level from there).
//   every_weapon PEOPLE TICKS
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/combat/power_up.h"
#include "sim/combat/projectile.h"
#include "sim/sim_state.h"
#include "replay/game_run.h"
#include "tests/replay/script_source.h"
#include "tests/replay/scripted_skirmish.h"

namespace {
constexpr int PowerUpKinds = 9;
constexpr int Laid[] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8};
constexpr int LaidKinds = int(sizeof Laid / sizeof Laid[0]);

std::string Listed(const bool* seen, int n) {
    std::string kinds;
    for (int k = 0; k < n; ++k)
        if (seen[k]) kinds += (kinds.empty() ? "" : " ") + std::to_string(k);
    return kinds;
}
}  // namespace

int main(int argc, char** argv) {
    const int people = argc == 3 ? std::atoi(argv[1]) : 0;
    const int ticks = argc == 3 ? std::atoi(argv[2]) : 0;
    if (people < 1 || people > MaxPlayers || ticks < 1) {
        std::fprintf(stderr, "usage: every_weapon PEOPLE(1-%d) TICKS\n", MaxPlayers);
        return 2;
    }
    static Level level;
    static SimState game;
    static GameRun session(game);
    if (!BeginScriptedSkirmish("every_weapon", level, session, people, "")) return 1;
    bool taken[PowerUpKinds] = {}, fired[ProjectileKinds] = {};
    int laid = 0;
    ScriptSource source(people, [people](int p, int t) {
        PlayerInput in = ScriptedSkirmishRecord(p, t);
        // 900 ticks of the trigger held: a charged pair when it is let go.
        if (p == people - 1 && t % 2000 >= 500 && t % 2000 < 1400) in.buttons = InputFire;
        return in;
    });
    for (int t = 0; t < ticks; ++t) {
        const Craft& next = game.crafts[laid / LaidKinds % people];
        if (t % 40 == 0 && game.gameState == Playing && !next.IsDead()) {
            // Two ticks of the craft's flight ahead, where it is sure to touch it.
            game.powerUps.push_back(PowerUp{next.position + next.velocity * 2.0f, Laid[laid % LaidKinds]});
            ++laid;
        }
        const std::vector<PowerUp> lying = game.powerUps;
        const bool playing = game.gameState == Playing;
        session.Tick(source, PlayerInput{});
        for (const PowerUp& u : lying)
            taken[u.type] |= playing && game.gameState == Playing && PowerUpTaken(game, u);
        for (const Projectile& p : game.projectiles)
            if (p.kind >= 0 && p.kind < ProjectileKinds) fired[p.kind] = true;
    }
    std::fprintf(stderr, "power-ups laid %d, kinds taken %s, shot kinds %s\n", laid,
                 Listed(taken, PowerUpKinds).c_str(), Listed(fired, ProjectileKinds).c_str());
    return session.End() ? 0 : 1;
}
