#include "combat/aim_point.h"

#include <GL/glu.h>

#include <cmath>


// The matrices are built here the way the frame sets them (a 90-degree perspective over
// the 1024 x 768 viewport, and the camera's look-at view), so the aim needs no GL context.
namespace {
constexpr GLint Viewport[4] = {0, 0, 1024, 768};

void Perspective(double m[16]) {
    const double fovy = 90.0, aspect = 1024.0 / 768.0, zNear = 0.1, zFar = 10000.0;
    const double f = 1.0 / std::tan(fovy * M_PI / 360.0);
    for (int i = 0; i < 16; ++i) m[i] = 0.0;
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
}

void Normalize3(double v[3]) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0.0) return;
    for (int i = 0; i < 3; ++i) v[i] /= len;
}

void Cross3(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The camera's view: look from eye at target with the given up (column-major).
void LookAt(const Camera& c, double m[16]) {
    double forward[3] = {c.target.x - c.eye.x, c.target.y - c.eye.y, c.target.z - c.eye.z};
    const double upIn[3] = {c.up.x, c.up.y, c.up.z};
    Normalize3(forward);
    double side[3], up[3];
    Cross3(forward, upIn, side);
    Normalize3(side);
    Cross3(side, forward, up);
    const double eye[3] = {c.eye.x, c.eye.y, c.eye.z};
    for (int i = 0; i < 16; ++i) m[i] = 0.0;
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = up[i];
        m[i * 4 + 2] = -forward[i];
    }
    m[15] = 1.0;
    for (int r = 0; r < 3; ++r)
        m[12 + r] = -(m[r] * eye[0] + m[4 + r] * eye[1] + m[8 + r] * eye[2]);
}
}  // namespace

Vec3 AimPoint(const Camera& camera, std::int32_t cursorX, std::int32_t cursorY) {
    double projection[16], view[16];
    Perspective(projection);
    LookAt(camera, view);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    double wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(cursorX / 290.0f, cursorY / 390.0f, -1.0, identity, projection, Viewport, &wx, &wy, &wz);
    double x = 0.0, y = 0.0, z = 0.0;
    // A view that cannot be inverted (the eye on its target) aims at the target.
    if (gluUnProject(wx, wy, 1.0, view, projection, Viewport, &x, &y, &z) != GL_TRUE) return camera.target;
    return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
