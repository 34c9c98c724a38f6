#include "game/game_tick.h"

#include <cstdint>

#include "combat/skirmish_pilot.h"
#include "game/float_control.h"
#include "game/game_state.h"
#include "game/player_control.h"
#include "game/player_input.h"
#include "game/players.h"
#include "game/round.h"
#include "game/seats.h"
#include "game/sound_events.h"
#include "platform/random.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"

namespace {
// A pointer from a record that no machine clamped is held to the range all machines keep.
std::int32_t ClampCursor(std::int32_t c) { return c > CursorLimit ? CursorLimit : c < -CursorLimit ? -CursorLimit : c; }

// Shows the seconds left; reports true once the count has run out. A tick sounds as each
// of the numbers 3, 2, 1 and 0 appears, the start signal as play begins.
bool CountdownStep() {
    for (int p = 0; p < playerCount; ++p)
        ShowMessage(players[p].message, 200.0f, Vec3(0.0f, 0.0f, -1.0f), "%i", countdown / 50);
    if (countdown % 50 == 49) PlaySoundHere(SoundCountdown);
    if (countdown <= 0) PlaySoundHere(SoundStart);
    return countdown-- <= 0;
}

// A craft that a hit would hurt now (not dead, not recoiling from an earlier one).
bool Hurtable(const Craft& c) { return !c.IsDead() && c.state != Recoiling; }

void RunPilot() {
    if (pilot.Step() == 0) pilot.SetGoal(&crafts[PilotGoalIndex()].position);
}

// Contact between craft, with the terrain and with power-ups, for one live craft.
void Contacts(int i) {
    Craft& c = crafts[i];
    for (int j = i + 1; j < craftCount; ++j) {
        Craft& other = crafts[j];
        if (other.IsDead()) continue;
        if (SpheresTouchAfterStep(c.position, c.velocity, c.radius, other.position, other.velocity, other.radius)) {
            // One hit is heard, of the two that can be hurt: the listener's own if it
            // follows one of them, else from the first.
            if (Hurtable(c))
                PlayCraftSound(SoundHit, SoundHitPlayer, c.position, i, Hurtable(other) ? j : -1);
            else if (Hurtable(other))
                PlayCraftSound(SoundHit, SoundHitPlayer, other.position, j);
            c.TakeDamage(1.0f, &other);
            other.TakeDamage(1.0f, &c);
        }
    }
    if (const QuadNode* leaf = terrain.quadRoot ? terrain.quadRoot->FindLeaf(c.position) : nullptr) {
        for (int t = 0; t < leaf->triangleCount; ++t)
            if (SphereStepHitsTriangle(c.position, c.velocity, c.radius, leaf->triangles[t].corners)) {
                if (Hurtable(c)) PlayCraftSound(SoundCrash, SoundCrash, c.position, i);
                c.TakeDamage(1.0f, &c);
            }
    }
    for (int u = 0; u < powerUps.count; ++u) {
        PowerUp* p = static_cast<PowerUp*>(powerUps.Get(u));
        if (SpheresTouchAfterStep(c.position, c.velocity, 3.0f * c.radius, p->position, Vec3(), 3.0f)) {
            p->craft = &c;
            const bool fresh = p->life > 0.0f;
            ApplyPowerUp(*p);
            if (fresh && p->life <= 0.0f) PlayCraftSound(SoundPickUp, SoundPickUp, c.position, i);
        }
    }
}

// Turns a craft back at the arena wall, and levels it off at the ceiling and the floor.
void KeepInArena(Craft& c) {
    const Vec3 flat(c.position.x, 0.0f, c.position.z);
    const Vec3 flatStep(c.velocity.x, 0.0f, c.velocity.z);
    const float r = Length(flat);
    if (r > terrain.radius && r < Length(flat + flatStep)) c.Maneuver(cruiseHeight < c.position.y ? 1 : 0);

    const float y = c.position.y;
    const float next = y + c.velocity.y;
    // A craft climbing or diving exactly straight has no level heading to turn to.
    if (flatStep.x == 0.0f && flatStep.z == 0.0f) return;
    if ((y >= terrain.maxHeight && next > y) || (y <= terrain.minHeight && next < y)) {
        const float s = Length(c.velocity);
        c.velocity.y = 0.0f;
        c.velocity = Normalized(c.velocity) * s;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
    }
}

void CraftPass() {
    for (int p = 0; p < playerCount && p < craftCount; ++p)
        if (FlownByPerson(p) && crafts[p].IsDead()) ShowMessage(players[p].message, 200.0f, Vec3(-0.8f, 0.0f, -1.0f), "Press fire to spawn");
    for (int i = 0; i < craftCount; ++i)
        if (!crafts[i].IsDead()) Contacts(i);
    for (int i = 0; i < craftCount; ++i) {
        Craft& c = crafts[i];
        if (c.IsDead()) continue;
        if (c.health <= 0.0f) {
            c.UpdateCraft();
            RankCrafts();
            continue;
        }
        KeepInArena(c);
        c.UpdateCraft();
        // A dying craft with health left can spend it in this update and die as well:
        // that kill is ranked too, or the place shown and the round's end would lag.
        if (c.IsDead()) RankCrafts();
    }
}

void RemoveSpentPowerUps() {
    for (int i = 0; i < powerUps.count;) {
        PowerUp* u = static_cast<PowerUp*>(powerUps.Get(i));
        if (u->life <= 0.0f) {
            powerUps.Remove(i);
            delete u;
            continue;
        }
        ++i;
    }
}

// The whole part of v as a bit mask; a level too large for one saturates.
int Mask(float v) {
    if (!(v > -2.0e9f && v < 2.0e9f)) return v > 0.0f ? 0x7fffffff : 0;
    return static_cast<int>(v);
}

// A new power-up somewhere over the inner part of the arena, unless 33 lie about. The
// offsets are masked with the width (not taken modulo it), as the game always has.
void SpawnPowerUp() {
    const float radius = terrain.radius;
    const int w = Mask(2.0f * 0.7f * radius);
    const float x = static_cast<float>(Random() & w) - 0.7f * radius;
    const float z = static_cast<float>(Random() & w) - 0.7f * radius;
    const float h = terrain.HeightAt(Vec3(x, 0.0f, z));
    const float y = static_cast<float>(Random() & Mask(terrain.maxHeight - h)) + h + 5.0f;
    const int type = Random() & 8;
    if (powerUps.count >= MaxPowerUps) return;
    powerUps.Append(new PowerUp(Vec3(x, y, z), type));
}

// On the standings screen with their menu closed, the host (person 0) letting go of Fire
// starts the next round, played by the rules it sends in the same tick. The press must come
// there too, so that a trigger held as the round ended, or the click that chose "Forfeit",
// does not skip the standings. A game without a host person starts the next round by
// itself a fixed time after the end, by the rules it was started with.
void HandleNextRound(const PlayerInput* inputs) {
    if (gameState == GameOver && roundOverTicks < INT32_MAX) ++roundOverTicks;
    if (nextRoundDelay > 0) {
        if (gameState == GameOver && roundOverTicks >= nextRoundDelay) {
            SeatJoiners(inputs);
            StartRound(roundRules);
        }
        return;
    }
    bool start = false;
    for (int p = 0; p < playerCount; ++p) {
        PlayerState& me = players[p];
        const bool down = (inputs[p].buttons & InputFire) != 0;
        const bool pressed = down && !me.fireHeld;
        me.fireHeld = down;
        if (gameState != GameOver || (inputs[p].buttons & InputMenuOpen)) {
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
        SeatJoiners(inputs);
        StartRound(RulesFromByte(inputs[0].rules));
    }
}
}  // namespace

void GameTick(const PlayerInput* inputs, bool rerun) {
    ResetFloatControl();
    soundRequestsMuted = rerun;
    for (int p = 0; p < playerCount; ++p) {
        players[p].cursorX = ClampCursor(inputs[p].cursorX);
        players[p].cursorY = ClampCursor(inputs[p].cursorY);
    }
    // Only the host person gives a round up for everyone.
    if ((inputs[0].commands & InputForfeit) && nextRoundDelay == 0) ForfeitRound();
    HandleNextRound(inputs);
    HandOverLeftCraft(inputs);

    if (gameState == Countdown && CountdownStep()) gameState = Playing;
    if (gameState == Playing) {
        // A person whose menu is open keeps their craft's controls as they are.
        for (int p = 0; p < playerCount && p < craftCount; ++p)
            if (FlownByPerson(p) && !(inputs[p].buttons & InputMenuOpen)) PlayerControl(p, inputs[p]);
        // Skirmish pilots fly every other craft in place of the one Classic pilot; in
        // Classic only the craft of people who left have one.
        RunSkirmishPilots();
        if (!skirmishRound) RunPilot();
        CraftPass();
        ProjectilePass();
        particleSystem.Update();
        RemoveSpentPowerUps();
        SpawnPowerUp();
    }
    if (endCounter >= endLimit) gameState = GameOver;
    UpdateCameras();
    for (int p = 0; p < playerCount; ++p) players[p].message.life -= 1.0f;
    soundRequestsMuted = false;
}
