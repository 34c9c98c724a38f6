// How the Skirmish pilot skill levels play: many ten-craft rounds on the shape of the
// game's level, run in-process without a window, at each level with the player's craft
// flown by a stand-in person (a quarter-second reaction and a person's aiming error) and
// with an idle player. Prints, for each level, the rounds' length in seconds of play and
// the player's place and score as median and spread. Not a test: nothing here passes or
// fails.
//   skill_report [rounds with the stand-in person] [rounds with an idle player]
//                [its aiming error in degrees] [its reaction in ticks]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sim/combat/skirmish_pilot.h"
#include "sim/game_state.h"
#include "sim/sim_random.h"
#include "view/world/terrain.h"
#include "tests/bench/stand_in_player.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
constexpr int RoundCraft = 10;
constexpr int TicksPerSecond = 100;
constexpr int MostTicks = 30 * 60 * TicksPerSecond;  // a round still going after 30 minutes is cut

StandInPlayer::Handicap handicap;

struct Round {
    int ticks = 0;    // of play, after the sim.countdown
    int place = 0;    // the player's, every craft with the same score counted ahead of it
    int score = 0;    // the player's
    int deaths = 0;   // the player's
    double hunters = 0.0;  // pilots after the player, on average over the ticks it lives
    bool ended = false;
};

Round Play(int skill, int number, bool idle) {
    ResetSimulation();
    testterrain::BuildHillyLevel(simLevel);
    sim.cruiseHeight = 70.0f;
    // Each round starts from a place of its own in the game's random sequence.
    for (int i = 0; i < number * 10007; ++i) sim.random.Next();
    sim.roundRules.mode = SkirmishMode;
    sim.roundRules.skill = skill;
    PlaceCrafts(RoundCraft);
    sim.pilot.Bind(1);
    StartSkirmishRound(sim);

    FakeInput input;
    StandInPlayer person(input, handicap, 7919u * number + 31u * skill + 1u);
    Round r;
    long hunting = 0, alive = 0;
    while (sim.gameState != GameOver && r.ticks < MostTicks) {
        if (!idle) person.Act();
        const bool wasDead = sim.crafts[0].IsDead();
        PlayTick();
        if (sim.gameState != Playing) continue;
        ++r.ticks;
        r.deaths += !wasDead && sim.crafts[0].IsDead();
        if (sim.crafts[0].IsDead()) continue;
        ++alive;
        for (int i = 1; i < sim.craftCount; ++i) hunting += sim.skirmishPilots[i].target == 0;
    }
    r.hunters = alive > 0 ? static_cast<double>(hunting) / alive : 0.0;
    r.ended = sim.gameState == GameOver;
    r.score = sim.crafts[0].score;
    r.place = 1;
    for (int i = 1; i < sim.craftCount; ++i) r.place += sim.crafts[i].score >= r.score;
    ReleaseSimulation();
    return r;
}

// The value at fraction q of the sorted values.
double At(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)];
}

// "median [lower quartile-upper quartile] (least-most)"
void Spread(const std::vector<double>& v, const char* format) {
    char text[96];
    std::snprintf(text, sizeof text, format, At(v, 0.5), At(v, 0.25), At(v, 0.75), At(v, 0.0), At(v, 1.0));
    std::printf("  %-30s", text);
}

void Report(int skill, bool idle, int rounds) {
    std::vector<double> seconds, places, scores, deaths, hunters;
    int wins = 0, cut = 0;
    for (int n = 0; n < rounds; ++n) {
        const Round r = Play(skill, n, idle);
        seconds.push_back(static_cast<double>(r.ticks) / TicksPerSecond);
        places.push_back(r.place);
        scores.push_back(r.score);
        deaths.push_back(r.deaths);
        hunters.push_back(r.hunters);
        wins += r.place == 1 && r.ended;
        cut += !r.ended;
    }
    std::printf("%-8s %-9s %6d", PilotSkillName(skill), idle ? "idle" : "stand-in", rounds);
    Spread(seconds, "%.0f [%.0f-%.0f] (%.0f-%.0f)");
    Spread(places, "%.0f [%.0f-%.0f] (%.0f-%.0f)");
    Spread(scores, "%.0f [%.0f-%.0f] (%.0f-%.0f)");
    Spread(deaths, "%.0f [%.0f-%.0f] (%.0f-%.0f)");
    std::printf("  %7.1f  %4d  %3d\n", At(hunters, 0.5), wins, cut);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    const int played = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int idle = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    StandInPlayer::Handicap h;
    if (argc > 3) h.aimError = static_cast<float>(std::atof(argv[3]) / 57.29578);
    if (argc > 4) h.reactionTicks = std::atoi(argv[4]);
    handicap = h;
    std::printf("Skirmish rounds of %d craft; the stand-in person sees the world %d ticks late (%.2f s), "
                "aims with an error of %.1f degrees (standard deviation, each axis) and clicks at most "
                "every %d ticks.\n",
                RoundCraft, h.reactionTicks, h.reactionTicks / double(TicksPerSecond),
                h.aimError * 57.29578, h.clickPause);
    std::printf("Figures: median [quartiles] (least-most). Place counts ties against the player. Hunters: pilots\n"
                "after the player while it flies, median of the rounds' averages. Wins: rounds the player won.\n"
                "Cut: rounds stopped unfinished after 30 minutes.\n\n");
    std::printf("%-8s %-9s %6s  %-30s  %-30s  %-30s  %-30s  %7s  %4s  %3s\n", "skill", "player", "rounds",
                "round length, s", "player's place of 10", "player's score", "player's deaths", "hunters", "wins",
                "cut");
    for (int skill = 0; skill < PilotSkillLevels; ++skill) {
        Report(skill, false, played);
        Report(skill, true, idle);
    }
    return 0;
}
