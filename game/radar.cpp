#include "game/radar.h"

#include <GL/gl.h>

#include <cmath>

#include "game/game_assets.h"
#include "game/game_state.h"
#include "game/overlay.h"
#include "terrain/terrain.h"

namespace {
// Power-ups are many and small; craft are drawn over them, larger.
constexpr float PowerUpDot = 0.014f;
constexpr float CraftDot = 0.024f;

void DrawDot(const Vec3& world, float size) {
    const Vec3 at = RadarPlace(world);
    glLoadIdentity();
    glTranslatef(at.x - size / 2.0f, at.y - size / 2.0f, -1.0f);
    DrawBar(size, size);
}
}  // namespace

Vec3 RadarPlace(const Vec3& world) {
    const Craft& player = crafts[0];
    Vec3 heading(player.velocity.x, 0.0f, player.velocity.z);
    // Straight up or down there is no heading: north is up then.
    heading = Length(heading) > 0.0f ? Normalized(heading) : Vec3(0.0f, 0.0f, -1.0f);
    const Vec3 right = Cross(heading, Vec3(0.0f, 1.0f, 0.0f));
    const Vec3 offset = world - player.position;
    const float range = terrain.radius > 0.0f ? terrain.radius : 1.0f;
    float x = Dot(offset, right) / range;
    float y = Dot(offset, heading) / range;
    const float d = std::sqrt(x * x + y * y);
    if (!(d <= 1.0f)) {
        // Beyond the arena's radius a dot sits on the rim; a non-number sits in the middle.
        x = d > 1.0f ? x / d : 0.0f;
        y = d > 1.0f ? y / d : 0.0f;
    }
    return Vec3(RadarX + x * RadarReach, RadarY + y * RadarReach, -1.0f);
}

void DrawRadar() {
    glLoadIdentity();
    glTranslatef(RadarX, RadarY, -1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, radarTexture);
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawCenteredQuad(RadarSize, RadarSize);
    glDisable(GL_TEXTURE_2D);

    glColor3f(0.2f, 1.0f, 0.2f);
    for (int i = 0; i < powerUps.count; ++i)
        DrawDot(static_cast<const PowerUp*>(powerUps.Get(i))->position, PowerUpDot);
    glColor3f(1.0f, 0.1f, 0.1f);
    for (int i = 1; i < craftCount; ++i)
        if (!crafts[i].IsDead()) DrawDot(crafts[i].position, CraftDot);
    glEnable(GL_TEXTURE_2D);
}
