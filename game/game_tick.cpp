#include "game/game.h"

#include <cstdint>

#include "combat/skirmish_pilot.h"
#include "game/game_input.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
#include "game/round.h"
#include "game/player_control.h"
#include "game/game_sound.h"
#include "game/sound_events.h"
#include "menu/menu.h"
#include "platform/random.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"

namespace {
constexpr KeyCode EscapeKey = 1;
constexpr KeyCode MenuClick = 259;  // the first mouse button

// Adds the mouse motion and keeps the result within the cursor's range.
std::int32_t MoveCursor(std::int32_t cursor, std::int64_t delta) {
    const std::int64_t moved = cursor + delta;
    if (moved > CursorLimit) return CursorLimit;
    if (moved < -CursorLimit) return -CursorLimit;
    return static_cast<std::int32_t>(moved);
}

// Escape acts when it is let go: it opens the main menu, or closes the open one.
void HandleEscape() {
    if (KeyDown(EscapeKey)) {
        escapeDown = true;
        return;
    }
    if (!escapeDown) return;
    if (menuOpen) {
        CloseMenu();
    } else if (gameState == Countdown || gameState == Playing || gameState == GameOver) {
        menuOpen = true;
        ShowMenu(1);
    }
    escapeDown = false;
}

// Shows the seconds left; reports true once the count has run out. A tick sounds as each
// of the numbers 3, 2, 1 and 0 appears, the start signal as play begins.
bool CountdownStep() {
    ShowMessage(200.0f, Vec3(0.0f, 0.0f, -1.0f), "%i", countdown / 50);
    if (countdown % 50 == 49) PlaySoundHere(SoundCountdown);
    if (countdown <= 0) PlaySoundHere(SoundStart);
    return countdown-- <= 0;
}

// A craft that a hit would hurt now (not dead, not recoiling from an earlier one).
bool Hurtable(const Craft& c) { return !c.IsDead() && c.state != Recoiling; }

// A sound from a craft, or at the listener when it is the player's.
void CraftSound(const Craft& c, SoundId id, SoundId playerId) {
    if (&c == &crafts[playerIndex])
        PlaySoundHere(playerId);
    else
        PlaySound(id, c.position);
}

void RunPilot() {
    if (pilot.Step() == 0) pilot.SetGoal(&crafts[3].position);
}

// Contact between craft, with the terrain and with power-ups, for one live craft.
void Contacts(int i) {
    Craft& c = crafts[i];
    for (int j = i + 1; j < craftCount; ++j) {
        Craft& other = crafts[j];
        if (other.IsDead()) continue;
        if (SpheresTouchAfterStep(c.position, c.velocity, c.radius, other.position, other.velocity, other.radius)) {
            // One hit is heard: the player's own when the player is one of the two.
            const Craft& heard = &other == &crafts[playerIndex] && Hurtable(other) ? other : Hurtable(c) ? c : other;
            if (Hurtable(heard)) CraftSound(heard, SoundHit, SoundHitPlayer);
            c.TakeDamage(1.0f, &other);
            other.TakeDamage(1.0f, &c);
        }
    }
    if (const QuadNode* leaf = terrain.quadRoot ? terrain.quadRoot->FindLeaf(c.position) : nullptr) {
        for (int t = 0; t < leaf->triangleCount; ++t)
            if (SphereStepHitsTriangle(c.position, c.velocity, c.radius, leaf->triangles[t].corners)) {
                if (Hurtable(c)) CraftSound(c, SoundCrash, SoundCrash);
                c.TakeDamage(1.0f, &c);
            }
    }
    for (int u = 0; u < powerUps.count; ++u) {
        PowerUp* p = static_cast<PowerUp*>(powerUps.Get(u));
        if (SpheresTouchAfterStep(c.position, c.velocity, 3.0f * c.radius, p->position, Vec3(), 3.0f)) {
            p->craft = &c;
            const bool fresh = p->life > 0.0f;
            ApplyPowerUp(*p);
            if (fresh && p->life <= 0.0f) CraftSound(c, SoundPickUp, SoundPickUp);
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
    if (crafts[0].IsDead()) ShowMessage(200.0f, Vec3(-0.8f, 0.0f, -1.0f), "Press fire to spawn");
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

// The menu follows the cursor and acts on the release of the first mouse button. Only a
// press seen while the menu is open counts: the same button is the default Fire, and a
// shot held while Escape opens the menu, or a button held while the menu closes, must not
// click whatever lies under the cursor.
void HandleMenuPointer() {
    const bool down = KeyDown(MenuClick);
    const bool pressed = down && !clickHeld;
    clickHeld = down;
    if (!menuOpen || !currentMenu) {
        clickDown = false;
        return;
    }
    currentMenu->HandlePointer(false);
    if (pressed) {
        clickDown = true;
    } else if (!down && clickDown) {
        clickDown = false;
        currentMenu->HandlePointer(true);
    }
}

// On the standings screen with the menu closed, letting go of Fire starts the next round.
// The press must come there too, so that a trigger held as the round ended, or the click
// that chose "Forfeit", does not skip the standings.
void HandleNextRound() {
    const bool down = KeyDown(keyBindings.Fire);
    const bool pressed = down && !fireHeld;
    fireHeld = down;
    if (gameState != GameOver || menuOpen) {
        nextRoundFireDown = false;
        return;
    }
    if (pressed) {
        nextRoundFireDown = true;
    } else if (!down && nextRoundFireDown) {
        nextRoundFireDown = false;
        StartRound();
    }
}
}  // namespace

void GameTick() {
    cursorX = MoveCursor(cursorX, MouseDeltaX());
    cursorY = MoveCursor(cursorY, -static_cast<std::int64_t>(MouseDeltaY()));
    // A menu waiting for a key to bind takes every key and button, Escape and clicks too.
    const bool menuTakesInput = menuOpen && currentMenu && currentMenu->TakeInput();
    if (!menuTakesInput) HandleEscape();
    HandleNextRound();

    if (gameState == Countdown && CountdownStep()) gameState = Playing;
    if (gameState == Playing) {
        if (!menuOpen) PlayerControl();
        // Skirmish pilots fly every other craft in place of the one Classic pilot.
        if (skirmishRound)
            RunSkirmishPilots();
        else
            RunPilot();
        CraftPass();
        ProjectilePass();
        particleSystem.Update();
        RemoveSpentPowerUps();
        SpawnPowerUp();
    }
    if (endCounter >= endLimit) gameState = GameOver;
    if (!menuTakesInput) HandleMenuPointer();
    UpdateCamera();
    message.life -= 1.0f;
    PlayTickSounds();
}
