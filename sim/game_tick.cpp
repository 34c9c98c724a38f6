#include "sim/game_tick.h"

#include <cstdint>

#include "sim/combat/skirmish_pilot.h"
#include "sim/float_control.h"
#include "sim/player_control.h"
#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/round.h"
#include "sim/seats.h"
#include "sim/sim_state.h"

namespace {
// A pointer from a record that no machine clamped is held to the range all machines keep.
std::int32_t ClampCursor(std::int32_t c) { return c > CursorLimit ? CursorLimit : c < -CursorLimit ? -CursorLimit : c; }

// Shows the seconds left; reports true once the count has run out. A tick sounds as each
// of the numbers 3, 2, 1 and 0 appears, the start signal as play begins.
bool CountdownStep(SimState& s) {
    for (int p = 0; p < s.playerCount; ++p)
        ShowMessage(s.players[p].message, CountdownMessage, s.countdown / 50);
    if (s.countdown % 50 == 49) s.sounds.PlayHere(SoundCountdown);
    if (s.countdown <= 0) s.sounds.PlayHere(SoundStart);
    return s.countdown-- <= 0;
}

// A craft that a hit would hurt now (not dead, not recoiling from an earlier one).
bool Hurtable(const Craft& c) { return !c.IsDead() && c.state != Recoiling; }

void RunPilot(SimState& s) {
    if (s.pilot.Step(s) == 0) s.pilot.SetGoal(PilotGoalIndex(s));
}

// Contact between craft, with the terrain and with power-ups, for one live craft.
void Contacts(SimState& s, int i) {
    Craft& c = s.crafts[i];
    for (int j = i + 1; j < s.craftCount; ++j) {
        Craft& other = s.crafts[j];
        if (other.IsDead()) continue;
        if (SpheresTouchAfterStep(c.position, c.velocity, c.radius, other.position, other.velocity, other.radius)) {
            // One hit is heard, of the two that can be hurt: the listener's own if it
            // follows one of them, else from the first.
            if (Hurtable(c))
                s.sounds.PlayCraft(SoundHit, SoundHitPlayer, c.position, i, Hurtable(other) ? j : -1);
            else if (Hurtable(other))
                s.sounds.PlayCraft(SoundHit, SoundHitPlayer, other.position, j);
            c.TakeDamage(1.0f, j);
            other.TakeDamage(1.0f, i);
        }
    }
    if (const QuadNode* leaf = s.level->quadRoot ? s.level->quadRoot->FindLeaf(c.position) : nullptr) {
        for (int t = 0; t < leaf->triangleCount; ++t)
            if (SphereStepHitsTriangle(c.position, c.velocity, c.radius, leaf->triangles[t].corners)) {
                if (Hurtable(c)) s.sounds.PlayCraft(SoundCrash, SoundCrash, c.position, i);
                c.TakeDamage(1.0f, i);
            }
    }
    for (PowerUp& p : s.powerUps) {
        if (SpheresTouchAfterStep(c.position, c.velocity, 3.0f * c.radius, p.position, Vec3(), 3.0f)) {
            p.craft = i;
            const bool fresh = p.life > 0.0f;
            ApplyPowerUp(s, p);
            if (fresh && p.life <= 0.0f) s.sounds.PlayCraft(SoundPickUp, SoundPickUp, c.position, i);
        }
    }
}

// Turns a craft back at the arena wall, and levels it off at the ceiling and the floor.
void KeepInArena(const SimState& s, Craft& c) {
    const Vec3 flat(c.position.x, 0.0f, c.position.z);
    const Vec3 flatStep(c.velocity.x, 0.0f, c.velocity.z);
    const float r = Length(flat);
    if (r > s.level->radius && r < Length(flat + flatStep)) c.Maneuver(s.cruiseHeight < c.position.y ? 1 : 0);

    const float y = c.position.y;
    const float next = y + c.velocity.y;
    // A craft climbing or diving exactly straight has no level heading to turn to.
    if (flatStep.x == 0.0f && flatStep.z == 0.0f) return;
    if ((y >= s.level->maxHeight && next > y) || (y <= s.level->minHeight && next < y)) {
        const float s = Length(c.velocity);
        c.velocity.y = 0.0f;
        c.velocity = Normalized(c.velocity) * s;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
    }
}

void CraftPass(SimState& s) {
    for (int p = 0; p < s.playerCount && p < s.craftCount; ++p)
        if (FlownByPerson(s, p) && s.crafts[p].IsDead()) ShowMessage(s.players[p].message, SpawnMessage);
    for (int i = 0; i < s.craftCount; ++i)
        if (!s.crafts[i].IsDead()) Contacts(s, i);
    for (int i = 0; i < s.craftCount; ++i) {
        Craft& c = s.crafts[i];
        if (c.IsDead()) continue;
        if (c.health <= 0.0f) {
            UpdateCraft(s, i);
            RankCrafts(s);
            continue;
        }
        KeepInArena(s, c);
        UpdateCraft(s, i);
        // A dying craft with health left can spend it in this update and die as well:
        // that kill is ranked too, or the place shown and the round's end would lag.
        if (c.IsDead()) RankCrafts(s);
    }
}

void RemoveSpentPowerUps(SimState& s) {
    std::erase_if(s.powerUps, [](const PowerUp& u) { return u.life <= 0.0f; });
}

// The whole part of v as a bit mask; a level too large for one saturates.
int Mask(float v) {
    if (!(v > -2.0e9f && v < 2.0e9f)) return v > 0.0f ? 0x7fffffff : 0;
    return static_cast<int>(v);
}

// A new power-up somewhere over the inner part of the arena, unless 33 lie about. The
// offsets are masked with the width (not taken modulo it), as the game always has.
void SpawnPowerUp(SimState& s) {
    const float radius = s.level->radius;
    const int w = Mask(2.0f * 0.7f * radius);
    const float x = static_cast<float>(s.random.Next() & w) - 0.7f * radius;
    const float z = static_cast<float>(s.random.Next() & w) - 0.7f * radius;
    const float h = s.level->HeightAt(Vec3(x, 0.0f, z));
    const float y = static_cast<float>(s.random.Next() & Mask(s.level->maxHeight - h)) + h + 5.0f;
    const int type = s.random.Next() & 8;
    if (s.powerUps.size() >= MaxPowerUps) return;
    s.powerUps.push_back(PowerUp{Vec3(x, y, z), type});
}

// On the standings screen with their menu closed, the host (person 0) letting go of Fire
// starts the next round, played by the rules it sends in the same tick. The press must come
// there too, so that a trigger held as the round ended, or the click that chose "Forfeit",
// does not skip the standings. A game without a host person starts the next round by
// itself a fixed time after the end, by the rules it was started with.
void HandleNextRound(SimState& s, const PlayerInput* inputs) {
    if (s.gameState == GameOver && s.roundOverTicks < INT32_MAX) ++s.roundOverTicks;
    if (s.nextRoundDelay > 0) {
        if (s.gameState == GameOver && s.roundOverTicks >= s.nextRoundDelay) {
            SeatJoiners(s, inputs);
            StartRound(s, s.roundRules);
        }
        return;
    }
    bool start = false;
    for (int p = 0; p < s.playerCount; ++p) {
        PlayerState& me = s.players[p];
        const bool down = (inputs[p].buttons & InputFire) != 0;
        const bool pressed = down && !me.fireHeld;
        me.fireHeld = down;
        if (s.gameState != GameOver || (inputs[p].buttons & InputMenuOpen)) {
            me.nextRoundFireDown = false;
            continue;
        }
        if (pressed) {
            me.nextRoundFireDown = true;
        } else if (!down && me.nextRoundFireDown) {
            me.nextRoundFireDown = false;
            start = start || p == 0;
        }
    }
    if (start) {
        SeatJoiners(s, inputs);
        StartRound(s, RulesFromByte(inputs[0].rules));
    }
}
}  // namespace

void GameTick(SimState& s, const PlayerInput* inputs, bool rerun) {
    ResetFloatControl();
    s.sounds.muted = rerun;
    for (int p = 0; p < s.playerCount; ++p) {
        s.players[p].cursorX = ClampCursor(inputs[p].cursorX);
        s.players[p].cursorY = ClampCursor(inputs[p].cursorY);
    }
    if ((inputs[0].commands & InputForfeit) && CanForfeit(s, 0)) ForfeitRound(s);
    HandleNextRound(s, inputs);
    HandOverLeftCraft(s, inputs);

    if (s.gameState == Countdown && CountdownStep(s)) s.gameState = Playing;
    if (s.gameState == Playing) {
        // A person whose menu is open keeps their craft's controls as they are.
        for (int p = 0; p < s.playerCount && p < s.craftCount; ++p)
            if (FlownByPerson(s, p) && !(inputs[p].buttons & InputMenuOpen)) PlayerControl(s, p, inputs[p]);
        // Skirmish pilots fly every other craft in place of the one Classic pilot; in
        // Classic only the craft of people who left have one.
        RunSkirmishPilots(s);
        if (!s.skirmishRound) RunPilot(s);
        CraftPass(s);
        ProjectilePass(s);
        s.particles.Update();
        RemoveSpentPowerUps(s);
        SpawnPowerUp(s);
    }
    if (s.endCounter >= s.endLimit) s.gameState = GameOver;
    UpdateCameras(s);
    for (int p = 0; p < s.playerCount; ++p) FadeMessage(s.players[p].message);
    s.sounds.muted = false;
}
