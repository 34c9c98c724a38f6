#include "view/radar.h"

#include <GL/gl.h>

#include <cmath>

#include "program/view.h"
#include "view/game_assets.h"
#include "view/overlay.h"
#include "sim/sim_state.h"

namespace {
// Mark sizes on the plane z = -1, where 0.01 is 2.4 pixels of a 640 x 480 window.
constexpr float PlayerMark = 0.042f;
constexpr float CraftMark = 0.036f;
constexpr float PowerUpMark = 0.024f;

// The player's heading on the level ground and the direction to its right. Straight up or
// down there is no heading: north is up then.
void PlayerAxes(const SimState& s, const View& v, Vec3& heading, Vec3& right) {
    const Craft& player = s.crafts[v.ViewedCraft(s)];
    heading = Vec3(player.velocity.x, 0.0f, player.velocity.z);
    heading = Length(heading) > 0.0f ? Normalized(heading) : Vec3(0.0f, 0.0f, -1.0f);
    right = Cross(heading, Vec3(0.0f, 1.0f, 0.0f));
}

// A corner of a mark, in units of its size along its direction and to the right of it.
struct Corner {
    float ahead, aside;
};
// An arrow with a notch in its tail, and a triangle pointing down (the shape of the
// power-up markers in the world), each corner order counter-clockwise.
constexpr Corner ArrowCorners[] = {{0.55f, 0.0f}, {-0.45f, -0.4f}, {-0.2f, 0.0f}, {-0.45f, 0.4f}};
constexpr Corner TriangleCorners[] = {{0.4f, -0.5f}, {-0.5f, 0.0f}, {0.4f, 0.5f}};

// A mark centred on `at`, pointing along the unit direction (dx, dy) of the radar's plane:
// filled as a fan from its first corner in the colour (r, g, b, a), with a dark edge that
// keeps it apart from the disc's lines and from the marks under it.
template <int N>
void Mark(const Corner (&corners)[N], const Vec3& at, float dx, float dy, float size, float r, float g,
          float b, float a) {
    auto vertex = [&](const Corner& k) {
        glVertex3f(at.x + (dx * k.ahead + dy * k.aside) * size, at.y + (dy * k.ahead - dx * k.aside) * size,
                   at.z);
    };
    // The edge first: the fill then covers its inner half and keeps its full colour even
    // where the mark is only a few pixels across.
    glColor4f(0.0f, 0.0f, 0.0f, 0.8f * a);
    glBegin(GL_LINE_LOOP);
    for (const Corner& k : corners) vertex(k);
    glEnd();
    glColor4f(r, g, b, a);
    glBegin(GL_TRIANGLES);
    for (int i = 1; i + 1 < N; ++i) {
        vertex(corners[0]);
        vertex(corners[i]);
        vertex(corners[i + 1]);
    }
    glEnd();
}

// The power-ups within range, under the craft.
void DrawPowerUps(const SimState& s, const View& v) {
    for (const PowerUp& u : s.powerUps) {
        bool beyond = false;
        const Vec3 at = RadarPlace(s, v, u.position, beyond);
        if (!beyond) Mark(TriangleCorners, at, 0.0f, 1.0f, PowerUpMark, 1.0f, 0.0f, 0.0f, 1.0f);
    }
}

// The other live craft, each pointing where it flies as seen from the player.
void DrawCraft(const SimState& s, const View& v) {
    Vec3 heading, right;
    PlayerAxes(s, v, heading, right);
    for (int i = 0; i < s.craftCount; ++i) {
        const Craft& c = s.crafts[i];
        if (i == v.ViewedCraft(s) || c.IsDead()) continue;
        bool beyond = false;
        const Vec3 at = RadarPlace(s, v, c.position, beyond);
        float dx = Dot(c.velocity, right), dy = Dot(c.velocity, heading);
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0.0f && std::isfinite(length)) {
            dx /= length;
            dy /= length;
        } else {
            dx = 0.0f;
            dy = 1.0f;
        }
        Mark(ArrowCorners, at, dx, dy, CraftMark, 1.0f, 1.0f, 1.0f, beyond ? 0.55f : 1.0f);
    }
}
}  // namespace

Vec3 RadarPlace(const SimState& s, const View& v, const Vec3& world, bool& beyond) {
    Vec3 heading, right;
    PlayerAxes(s, v, heading, right);
    const Vec3 offset = world - s.crafts[v.ViewedCraft(s)].position;
    float x = Dot(offset, right) / RadarRange;
    float y = Dot(offset, heading) / RadarRange;
    const float d = std::sqrt(x * x + y * y);
    beyond = !(d <= 1.0f);
    if (beyond) {
        // Beyond the range a mark sits on the rim; a non-number sits in the middle.
        x = d > 1.0f ? x / d : 0.0f;
        y = d > 1.0f ? y / d : 0.0f;
    }
    return Vec3(RadarX + x * RadarReach, RadarY + y * RadarReach, -1.0f);
}

void DrawRadar(const SimState& s, const View& v) {
    glLoadIdentity();
    glTranslatef(RadarX, RadarY, -1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, assets.radarTexture);
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawCenteredQuad(RadarSize, RadarSize);
    glDisable(GL_TEXTURE_2D);

    glLoadIdentity();
    DrawPowerUps(s, v);
    DrawCraft(s, v);
    // The player in the middle, heading up.
    Mark(ArrowCorners, Vec3(RadarX, RadarY, -1.0f), 0.0f, 1.0f, PlayerMark, 1.0f, 0.85f, 0.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
