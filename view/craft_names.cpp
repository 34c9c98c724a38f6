/*
 * Draws each other person's craft name above the craft, projected through the view camera onto the
 * plane z = -1. PlaneOf gives a point's position on that plane and its depth; DrawCraftNames drops
 * names behind the camera or off the picture, clamps the rest inside the edges, and draws them
 * with depth testing off so the world never hides them.
 */
#include "view/craft_names.h"

#include <GL/gl.h>

#include <string>

#include "program/view.h"
#include "view/game_font.h"
#include "view/overlay.h"
#include "view/person_names.h"
#include "sim/sim_state.h"

namespace {
constexpr float Lift = 12.0f;      // world units from a craft's centre up to its name
constexpr float Nearest = 1.0f;    // a craft closer to the camera's plane than this has no name
constexpr float EdgeGap = 0.02f;   // between a name and the picture's edge, on the plane z = -1
}  // namespace

int NameFontHeight(int pictureHeight) {
    // Three quarters of the display text height, never below 1 pixel.
    const int height = FontHeightFor(pictureHeight) * 3 / 4;
    return height > 0 ? height : 1;
}

Vec3 PlaneOf(const Camera& camera, const Vec3& world) {
    const Vec3 ahead = Normalized(camera.target - camera.eye);
    const Vec3 right = Normalized(Cross(ahead, camera.up));
    const Vec3 up = Cross(right, ahead);
    const Vec3 d = world - camera.eye;
    const float depth = Dot(d, ahead);
    // Also catches a NaN depth; dividing by it would put the name at a meaningless place.
    if (!(depth > 0.0f)) return Vec3(0.0f, 0.0f, depth);
    // Dividing by depth gives the 90-degree projection: a point 10 ahead and 5 right lands at x =
    // 0.5.
    return Vec3(Dot(d, right) / depth, Dot(d, up) / depth, depth);
}

void DrawCraftNames(const SimState& s, const View& v) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    // The plane z = -1 is 2 high and as wide as the picture's shape makes it.
    const float halfWidth = static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
    // For an 800 by 600 picture, halfWidth is 1.333 and unit is 0.00333.
    const float unit = 2.0f / static_cast<float>(viewport[3]);  // one pixel
    const int fontHeight = NameFontHeight(viewport[3]);
    const Camera& camera = v.ViewCamera(s);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < s.craftCount && i < MaxCrafts; ++i) {
        const Craft& c = s.crafts[i];
        if (c.IsDead() || i == v.ViewedCraft(s)) continue;
        const std::string name = PersonNameOver(s, v, i);
        if (name.empty()) continue;
        const Vec3 at = PlaneOf(camera, c.position + Vec3(0.0f, Lift, 0.0f));
        // Written negated so NaN coordinates fail the test and are skipped.
        if (!(at.z > Nearest) || !(at.x >= -halfWidth && at.x <= halfWidth && at.y >= -1.0f && at.y <= 1.0f))
            continue;
        const TextBox box = MeasureText(name.c_str(), fontHeight);
        const float width = static_cast<float>(box.right - box.left) * unit;
        float x = at.x - width / 2.0f;
        if (x + width > halfWidth - EdgeGap) x = halfWidth - EdgeGap - width;
        // Checked after the right edge, so a name wider than the picture ends flush with the left
        // gap.
        if (x < -halfWidth + EdgeGap) x = -halfWidth + EdgeGap;
        float y = at.y;
        if (y + static_cast<float>(box.top) * unit > 1.0f - EdgeGap) y = 1.0f - EdgeGap - static_cast<float>(box.top) * unit;
        if (y + static_cast<float>(box.bottom) * unit < -1.0f + EdgeGap)
            y = -1.0f + EdgeGap - static_cast<float>(box.bottom) * unit;
        glLoadIdentity();
        // Shifts by box.left so the name's inked left edge, not its pen origin, sits at x.
        glTranslatef(x - static_cast<float>(box.left) * unit, y, -1.0f);
        DrawLabel(name.c_str(), fontHeight, 0.6f, 0.9f, 1.0f);
    }
    glPopMatrix();
    glPopAttrib();
}
