#include "view/hud.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "program/view.h"
#include "view/craft_names.h"
#include "view/game_assets.h"
#include "view/screen.h"
#include "view/overlay.h"
#include "view/radar.h"
#include "view/scoreboard.h"
#include "sim/sim_state.h"
#include "view/world/mesh_model.h"

namespace {
// Drives the pulse of the two bars; grows by 0.01 per drawn frame.
float hudPhase = 0.0f;

void DrawBars(const Craft& player) {
    const float e = player.energy / 100.0f;
    const float h = player.health / 100.0f;
    glLoadIdentity();
    glTranslatef(-0.95f, -0.85f, -1.0f);
    // The pulse runs faster as the value falls; at 0 (or below) it would divide by zero,
    // so an empty bar has length 0 and a steady colour.
    if (e > 0.0f) {
        glColor3f(0.0f, 0.0f, 0.8f + 0.2f * std::cos(hudPhase / e));
        DrawBar(0.5f * e, 0.06f);
    } else {
        glColor3f(0.0f, 0.0f, 0.8f);
        DrawBar(0.0f, 0.06f);
    }
    glTranslatef(-0.1f, 0.2f, 0.0f);
    if (h > 0.0f) {
        glColor3f(1.0f, h + 0.2f * std::cos(2.0f / h * hudPhase), 0.0f);
        DrawBar(0.5f * h, 0.06f);
    } else {
        glColor3f(1.0f, 0.0f, 0.0f);
        DrawBar(0.0f, 0.06f);
    }
}

void DrawIcons() {
    glEnable(GL_TEXTURE_2D);
    glTranslatef(-0.27f, -0.09f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, assets.healthIconTexture);
    DrawQuad(0.8f, 0.25f);
    glTranslatef(0.1f, -0.2f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, assets.energyIconTexture);
    DrawQuad(0.8f, 0.25f);
    glBindTexture(GL_TEXTURE_2D, assets.weaponUnderlayTexture);
    glTranslatef(2.0f, 0.2f, 0.0f);
    DrawQuad(0.5f, 0.25f);
    glTranslatef(-0.1f, -0.2f, 0.0f);
    DrawQuad(0.5f, 0.25f);
}

// A red marker on the arena's edge straight ahead, more opaque as the edge comes near.
void DrawEdgeMarker(const Craft& player, float radius) {
    glLoadIdentity();
    Vec3 flat(player.velocity.x, 0.0f, player.velocity.z);
    // Flying straight up or down there is no edge ahead, and no direction to face.
    if (Length(flat) == 0.0f) return;
    const Vec3 v = Normalized(flat) * radius;
    glTranslatef(v.x, player.position.y, v.z);
    const float d = Length(v - Vec3(player.position.x, 0.0f, player.position.z));
    const float a = d / (2.0f * radius);
    glColor4f(1.0f, 0.0f, 0.0f, 0.5f - a);
    Vec3 direction(-player.velocity.x, 0.0f, -player.velocity.z);
    Vec3 up(0.0f, 1.0f, 0.0f);
    MultiplyOrientation(direction, up);
    DrawCenteredQuad(30.0f, 30.0f);
}

// The viewed craft's score minus the best other score. Craft 0's is the one the tick
// keeps; another craft's is taken from the ranks as they stand.
int Lead(const SimState& s, int craft) {
    if (craft == 0) return s.scoreLead;
    const int best = s.rankTable[0] != craft ? 0 : 1;
    return best < s.craftCount ? s.crafts[craft].score - s.crafts[s.rankTable[best]].score : 0;
}

// Where a message stands, in eye coordinates: the spawn prompt to the left, the countdown
// in the middle.
Vec3 MessagePlace(const ScreenMessage& message) {
    return message.kind == SpawnMessage ? Vec3(-0.8f, 0.0f, -1.0f) : Vec3(0.0f, 0.0f, -1.0f);
}
}  // namespace

const char* MessageText(const ScreenMessage& message, char (&text)[32]) {
    switch (message.kind) {
    case CountdownMessage:
        std::snprintf(text, sizeof text, "%i", static_cast<int>(message.number));
        return text;
    case SpawnMessage:
        return "Press fire to spawn";
    case NoMessage:
        break;
    }
    return "";
}

void DrawHud(const SimState& s, const View& v) {
    const int viewed = v.ViewedPerson();
    const int craft = v.ViewedCraft(s);
    const Craft& player = s.crafts[craft];
    const ScreenMessage& message = s.players[viewed].message;
    DrawCraftNames(s, v);
    glEnable(GL_BLEND);
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);

    if (message.life > 0.0f) {
        glLoadIdentity();
        const Vec3 at = MessagePlace(message);
        glTranslatef(at.x, at.y, at.z);
        glColor4f(0.0f, 0.5f, 1.0f, message.life / 100.0f);
        char text[32];
        DrawText("%s", MessageText(message, text));
    }

    // The readout keeps whatever colour was set last.
    glLoadIdentity();
    glTranslatef(0.0f, 0.1f, -0.9f);
    DrawText("x:%f,y:%f,z:%f", player.velocity.x, player.velocity.y, player.velocity.z);

    glColor3f(1.0f, 1.0f, 1.0f);
    glTranslatef(-0.2f, -0.99f, 0.0f);
    DrawText("%i", player.score);
    glTranslatef(0.25f, 0.0f, 0.0f);
    DrawText("%i", Lead(s, craft));
    glTranslatef(0.25f, 0.0f, 0.0f);
    DrawText("%i", player.rank + 1);
    glTranslatef(0.41f, 0.33f, 0.0f);
    if (player.primary.kind != NoWeapon) DrawText("%i", player.primary.ammo);
    glTranslatef(-0.1f, -0.18f, 0.0f);
    if (player.secondary.kind != NoWeapon) DrawText("%i", player.secondary.ammo);

    DrawBars(player);
    DrawIcons();
    hudPhase += 0.01f;
    // The menu's buttons may stand where the radar does (the lobby's "Back"): with a menu
    // open the player flies nothing, and the radar gives way to it.
    if (s.skirmishRound && !screen.menuOpen) DrawRadar(s, v);

    glBindTexture(GL_TEXTURE_2D, assets.crosshairTexture);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    const std::int32_t x = v.crosshairFollowsRecords ? s.players[viewed].cursorX : screen.cursorX;
    const std::int32_t y = v.crosshairFollowsRecords ? s.players[viewed].cursorY : screen.cursorY;
    glTranslatef(x / 290.0f - 0.05f, y / 390.0f - 0.05f, -1.0f);
    DrawQuad(0.1f, 0.1f);

    DrawEdgeMarker(player, s.level->radius);

    glPopMatrix();
    glDisable(GL_BLEND);
    DrawScoreboard(s, v);
}
