#include "game/camera.h"

#include "game/game_state.h"
#include "platform/random.h"

Camera camera;

namespace {
// 10 units behind the craft and 3 above it.
Vec3 BehindAndAbove(const Craft& c) { return c.position - Normalized(c.velocity) * 10.0f + Vec3(0.0f, 3.0f, 0.0f); }

bool Looping(const Craft& c) {
    return c.state == Maneuvering && c.maneuverKind != 2 && c.maneuverKind != 3;
}
}  // namespace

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

void UpdateCamera() {
    if (gameState == Countdown) {
        // A new pick every tick, used only when the eye has arrived.
        const int r = Random();
        if (craftCount > 0) {
            const Craft& c = crafts[r % craftCount];
            if (camera.Arrived()) camera.MoveTo(BehindAndAbove(c), 0.6f);
        }
        camera.target = crafts[0].position;
    } else if (playerIndex >= 0 && playerIndex < craftCount) {
        const Craft& c = crafts[playerIndex];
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
    camera.up = Vec3(0.0f, 1.0f, 0.0f);
    camera.Step();
}
