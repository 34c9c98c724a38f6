#include "view/world/sea.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "view/world/terrain.h"

namespace {
// The rim's lowest point lies this many elevation steps under water, not level with it,
// so the two never fight for the same pixels.
constexpr float SamplesUnderWater = 4.0f;

struct WallProjection {
    GLuint texture;
    Vec3 outward;  // the wall's axis
    Vec3 across;   // texture s grows along this
    Vec3 down;     // texture t grows along this
};
}  // namespace

float SeaLevel(const Terrain& t) {
    const Level& level = t.level;
    const std::int64_t n = level.areaSize, k = level.steps;
    if (!level.ElevationFits() || n < 2 || k <= 0) return 0.0f;
    // The strip draws columns 0..m k and rows 0..(m - 1) k.
    const std::int64_t m = (n - 1) / k, lastColumn = m * k, lastRow = std::max<std::int64_t>(0, (m - 1) * k);
    const auto sample = [&](std::int64_t c, std::int64_t r) {
        return level.elevation.samples[std::size_t(r * level.elevation.width + c)];
    };
    int lowest = 255;
    for (std::int64_t c = 0; c <= lastColumn; c += k) lowest = std::min({lowest, int(sample(c, 0)), int(sample(c, lastRow))});
    for (std::int64_t r = 0; r <= lastRow; r += k) lowest = std::min({lowest, int(sample(0, r)), int(sample(lastColumn, r))});
    return (float(lowest) + SamplesUnderWater) * level.heightScale;
}

void DrawSea(const Terrain& t) {
    const float r = float(t.level.areaSize) * t.level.scale;  // the sky box's half-size
    const float inner = r / 4.0f;                 // half-way to the terrain's edge
    if (!(inner > 0.0f)) return;
    const float sea = SeaLevel(t);
    // The point the sky's sea is painted from: over the centre, a third of the walls' half
    // height above the water. From that high the ring spans many rows of each wall's
    // image, where a lower point would squeeze it into a thin band along the horizon.
    const Vec3 eye(0.0f, sea + r / 3.0f, 0.0f);
    // Each wall's mapping of a direction d to its texture, as its corners in the sky box
    // give it: the direction meets the wall at h = d / w with w = d . outward, and the
    // wall shows (s, t) = ((across . h + 1) / 2, (down . h + 1) / 2). Sent as the
    // homogeneous (w s, w t, 0, w) it stays exact across a whole quarter of the ring.
    const Vec3 down(0.0f, -1.0f, 0.0f);
    const WallProjection walls[4] = {
        {t.skyFront, Vec3(0, 0, -1), Vec3(1, 0, 0), down},
        {t.skyRight, Vec3(1, 0, 0), Vec3(0, 0, 1), down},
        {t.skyBack, Vec3(0, 0, 1), Vec3(-1, 0, 0), down},
        {t.skyLeft, Vec3(-1, 0, 0), Vec3(0, 0, -1), down},
    };
    // The quarter in front of the front wall, outer corners and inner corners, wound to
    // face up; each next wall's quarter is this one turned a quarter round.
    const float front[4][2] = {{-r, -r}, {-inner, -inner}, {inner, -inner}, {r, -r}};
    for (int q = 0; q < 4; ++q) {
        const WallProjection& w = walls[q];
        glBindTexture(GL_TEXTURE_2D, w.texture);
        glBegin(GL_QUADS);
        for (const auto& corner : front) {
            float x = corner[0], z = corner[1];
            for (int turn = 0; turn < q; ++turn) {
                const float turned = -z;
                z = x;
                x = turned;
            }
            const Vec3 p(x, sea, z);
            const Vec3 d = p - eye;
            const float depth = Dot(d, w.outward);
            glTexCoord4f((Dot(d, w.across) + depth) / 2.0f, (Dot(d, w.down) + depth) / 2.0f, 0.0f, depth);
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
    }
}
