/*
 * Starts the simulation and each round, and packs round rules into a byte. StartSimulation resets
 * the random sequence, the people, the end limit and the cruise height, then calls StartRound.
 * StartRound clears projectiles, power-ups and particles, rebuilds the craft through CreateCrafts,
 * rebinds the Classic pilot, resets each person's state and enters Countdown. CreateCrafts places
 * craft at cruiseHeight, so that height must be set before the first round.
 */
#include "game/round.h"

#include "combat/skirmish_pilot.h"
#include "combat/weapon.h"
#include "game/players.h"
#include "game/sim_math.h"
#include "platform/random.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"

bool forfeited = false;
std::int32_t nextRoundDelay = 0;
std::int32_t roundOverTicks = 0;

namespace {
constexpr int EndLimit = 8;  // kills that end a round
}

RoundRules RulesFromByte(std::uint8_t rules) {
    RoundRules r;
    // Any low nibble other than SkirmishMode, including values the game does not know, becomes
    // ClassicMode.
    r.mode = (rules & 0x0F) == SkirmishMode ? SkirmishMode : ClassicMode;
    // The skill is the high nibble: byte 0x52 gives skill 5.
    r.skill = rules >> 4;
    return r;
}

std::uint8_t RulesByte(const RoundRules& rules) {
    // Both fields are cut to four bits, so a skill of 17 packs as 1.
    return static_cast<std::uint8_t>((rules.mode & 0x0F) | (rules.skill & 0x0F) << 4);
}

void CreateCrafts(int n) {
    // n is clamped to the range 0 to MaxCrafts.
    craftCount = n < 0 ? 0 : n > MaxCrafts ? MaxCrafts : n;
    for (int i = 0; i < craftCount; ++i) {
        Craft& c = crafts[i];
        // A later call (the next round) starts every craft afresh, with new weapons; how
        // it is drawn is the presentation's and stays.
        delete c.primary;
        // The previous call's weapons are freed here, before Craft{} drops the pointers to them.
        delete c.secondary;
        MeshModel* const model = c.model;
        const unsigned int texture = c.texture;
        c = Craft{};
        c.model = model;
        c.texture = texture;
        // Ranks restart in slot order.
        rankTable[i] = &c;
        // The angle step is a full turn divided by the craft count: 10 craft stand about 0.628 rad
        // apart.
        const float a = (6.2831855f / craftCount) * i;
        c.position = Vec3(SimSin(a) * 100.0f, cruiseHeight, SimCos(a) * 100.0f);
        // The position's y already equals cruiseHeight, so the heading is level, toward the
        // circle's axis, at speed 0.5.
        c.velocity = Normalized(Vec3(0.0f, cruiseHeight, 0.0f) - c.position) * 0.5f;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
        PlasmaWeapon* plasma = new PlasmaWeapon;
        plasma->ammo = 99;
        c.primary = plasma;
        BombWeapon* bomb = new BombWeapon;
        bomb->ammo = 4;
        c.secondary = bomb;
        c.radius = 5.0f;
        c.energy = 100.0f;
        c.health = 100.0f;
    }
}

void StartSimulation(const SimStart& start) {
    ResetRandom();
    // The player count is clamped to the range 1 to MaxPlayers.
    playerCount = start.players < 1 ? 1 : start.players > MaxPlayers ? MaxPlayers : start.players;
    for (PlayerState& p : players) p = PlayerState{};
    nextRoundDelay = start.nextRoundDelay > 0 ? start.nextRoundDelay : 0;
    endLimit = EndLimit;
    // The cruise height is half the height range: heights 20 to 220 give 100.
    cruiseHeight = (terrain.maxHeight - terrain.minHeight) / 2.0f;
    StartRound(start.rules);
}

void StartRound(const RoundRules& rules) {
    ClearProjectiles();
    ClearPowerUps();
    particleSystem.Clear();
    CreateCrafts(RoundCrafts);
    // The Classic pilot flies the first craft no person flies: craft 1 in a game of one.
    pilot = CraftPilot{};
    // With 3 people the pilot takes craft 3; if people fill every craft, the pilot stays unbound.
    if (playerCount < craftCount) pilot.Bind(&crafts[playerCount]);
    roundRules = rules;
    StartSkirmishRound();
    scoreLead = 0;
    endCounter = 0;
    forfeited = false;
    roundOverTicks = 0;
    for (PlayerState& p : players) {
        p.camera = Camera{};
        p.message = ScreenMessage{};
        p.gestures.Clear();
        p.primaryDown = false;
        p.secondaryDown = false;
    }
    // The countdown lasts 200 ticks.
    countdown = 200;
    gameState = Countdown;
}

int PilotGoalIndex() {
    // An unbound pilot counts as craft 1. With 10 craft, own 9 gives (9+2)%10 = 1.
    const int own = pilot.craft ? static_cast<int>(pilot.craft - crafts) : 1;
    return craftCount > 0 ? (own + 2) % craftCount : 0;
}

void ForfeitRound() {
    // Calls outside Countdown and Playing leave the state untouched.
    if (gameState != Countdown && gameState != Playing) return;
    gameState = GameOver;
    forfeited = true;
}
