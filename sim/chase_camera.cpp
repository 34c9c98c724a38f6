#include "sim/chase_camera.h"

#include "sim/sim_state.h"

namespace {
// 10 units behind the craft and 3 above it.
Vec3 BehindAndAbove(const Craft& c) { return c.position - Normalized(c.velocity) * 10.0f + Vec3(0.0f, 3.0f, 0.0f); }

bool Looping(const Craft& c) {
    return c.state == Maneuvering && c.maneuverKind != 2 && c.maneuverKind != 3;
}

}  // namespace

void ChaseCraft(Camera& camera, const Craft& c) {
    if (!Looping(c)) {
        if (camera.Arrived()) {
            const float dist = Length(camera.eye - c.position);
            camera.MoveTo(BehindAndAbove(c), 40.0f / dist);
        }
        // Far out along the heading, as seen from the world's origin.
        camera.target = c.velocity * 3000.0f;
    } else {
        camera.target = c.position;
    }
}

bool Camera::Arrived() const { return Length(eye - destination) <= 3.0f; }

void Camera::MoveTo(Vec3 d, float divisor) {
    if (Length(d - eye) < 0.5f) return;
    if (divisor > 0.0f)
        step = Normalized(d - eye) / divisor;
    else
        eye = d;
    destination = d;
}

void Camera::Step() {
    if (Arrived()) step = Vec3();
    eye += step;
}

void UpdateCameras(SimState& s) {
    // One random pick per tick whatever the number of people, used only by the cameras
    // that have arrived.
    const int pick = s.gameState == Countdown ? s.random.Next() : 0;
    for (int p = 0; p < s.playerCount; ++p) {
        Camera& camera = s.players[p].camera;
        if (s.gameState == Countdown) {
            if (s.craftCount > 0) {
                const Craft& c = s.crafts[pick % s.craftCount];
                if (camera.Arrived()) camera.MoveTo(BehindAndAbove(c), 0.6f);
            }
            camera.target = s.crafts[p].position;
        } else if (p < s.craftCount) {
            ChaseCraft(camera, s.crafts[p]);
        }
        camera.up = Vec3(0.0f, 1.0f, 0.0f);
        camera.Step();
    }
}
