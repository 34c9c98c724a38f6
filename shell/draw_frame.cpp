#include "shell/draw_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "program/view.h"
#include "view/game_assets.h"
#include "view/hud.h"
#include "shell/local_input.h"
#include "sim/sim_state.h"
#include "view/standings.h"
#include "menu/menu.h"
#include "view/world/mesh_model.h"
#include "view/world/particle_draw.h"
#include "view/world/terrain.h"
#include "view/screen.h"

namespace {
// The six planes of the camera's view volume in world coordinates, each as (a, b, c, d)
// with a x + b y + c z + d >= 0 inside and (a, b, c) of unit length.
struct ViewVolume {
    float planes[6][4];

    // Reads the projection and the camera's model-view matrix now current.
    void FromCurrentMatrices() {
        GLfloat p[16], m[16], c[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                c[col * 4 + row] = 0;
                for (int k = 0; k < 4; ++k) c[col * 4 + row] += p[k * 4 + row] * m[col * 4 + k];
            }
        }
        // Row 3 plus or minus rows 0, 1 and 2 of the combined matrix.
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 ? -1.0f : 1.0f;
            float* q = planes[i];
            for (int k = 0; k < 4; ++k) q[k] = c[k * 4 + 3] + sign * c[k * 4 + row];
            const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            if (n > 0) {
                for (int k = 0; k < 4; ++k) q[k] /= n;
            }
        }
    }

    // False only when the sphere lies wholly outside one of the planes, so that nothing
    // of what it holds could reach the picture.
    bool MaySee(Vec3 centre, float radius) const {
        for (const auto& q : planes) {
            if (q[0] * centre.x + q[1] * centre.y + q[2] * centre.z + q[3] < -radius) return false;
        }
        return true;
    }
};
// What the frame keeps from one drawing to the next: the spin of the power-up markers in
// degrees (one degree more per drawn frame), and the camera's view volume of the frame
// being drawn.
struct Frame {
    float powerUpSpin = 0.0f;
    ViewVolume volume;
};
Frame frame;

// A model drawn at `scale` with a basis of unit (not always perpendicular) axes stays
// within sqrt(3) x its radius x scale of its origin; a little more covers rounding.
float ReachOf(const MeshModel& model, float scale) {
    return model.radius * scale * 1.75f + 1.0f;
}

// A point light 2000 units above the world origin, set after the camera so that the
// position is in world coordinates.
void SetLight() {
    const GLfloat position[] = {0.0f, 2000.0f, 0.0f, 1.0f};
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[] = {0.05f, 0.05f, 0.05f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
}

void DrawCrafts(const SimState& s) {
    SetLight();
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < s.craftCount; ++i) {
        const Craft& c = s.crafts[i];
        const Look& look = assets.craftLooks[i];
        if (c.IsDead() || !look.model) continue;
        // A craft out of view would only cost the time to transform its vertices.
        if (!frame.volume.MaySee(c.position, ReachOf(*look.model, 0.4f))) continue;
        glPushMatrix();
        glTranslatef(c.position.x, c.position.y, c.position.z);
        glBindTexture(GL_TEXTURE_2D, look.texture);
        look.model->Draw(c.velocity, c.up, 0.4f);
        glPopMatrix();
    }
}

// Bombs and missiles; plasma bolts are seen only through their particle trails.
void DrawProjectiles(const SimState& s) {
    for (const Projectile& p : s.projectiles) {
        const Look* look = p.kind >= 0 && p.kind < ProjectileKinds ? &assets.projectileLooks[p.kind] : nullptr;
        if (!look || !look->model || !frame.volume.MaySee(p.position, ReachOf(*look->model, 2.0f))) continue;
        glPushMatrix();
        glTranslatef(p.position.x, p.position.y, p.position.z);
        glBindTexture(GL_TEXTURE_2D, look->texture);
        look->model->Draw(p.velocity, p.up, 2.0f);
        glPopMatrix();
    }
}

// Each power-up is a red triangle pointing down, one face towards +z and one towards -z.
void DrawPowerUps(const SimState& s) {
    glDisable(GL_TEXTURE_2D);
    for (const PowerUp& u : s.powerUps) {
        glPushMatrix();
        glTranslatef(u.position.x, u.position.y, u.position.z);
        glColor3f(1.0f, 0.0f, 0.0f);
        glRotatef(frame.powerUpSpin, 0.0f, 1.0f, 0.0f);
        glBegin(GL_TRIANGLES);
        glVertex3f(-5.0f, 5.0f, 0.5f);
        glVertex3f(5.0f, 5.0f, 0.5f);
        glVertex3f(0.0f, -5.0f, 0.5f);
        glVertex3f(0.0f, -5.0f, -0.5f);
        glVertex3f(5.0f, 5.0f, -0.5f);
        glVertex3f(-5.0f, 5.0f, -0.5f);
        glEnd();
        glPopMatrix();
    }
    frame.powerUpSpin += 1.0f;
    glEnable(GL_TEXTURE_2D);
}
}  // namespace

void ApplyCamera(const SimState& s, const View& v) {
    const Camera& camera = v.ViewCamera(s);
    glLoadIdentity();
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.target.x, camera.target.y, camera.target.z,
              camera.up.x, camera.up.y, camera.up.z);
}

void DrawFrame(const SimState& s, const View& v) {
    // The sky box covers the whole view, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    ApplyCamera(s, v);
    frame.volume.FromCurrentMatrices();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    DrawCrafts(s);
    glDisable(GL_LIGHTING);

    glPushMatrix();
    terrain.Draw();
    glPopMatrix();

    DrawProjectiles(s);
    DrawPowerUps(s);
    DrawParticles(s, v.ViewCamera(s));
    DrawHud(s, v);
    DrawStandings(s, v);

    if (screen.currentMenu) {
        glBindTexture(GL_TEXTURE_2D, assets.menuPointerTexture);
        glColor3f(1.0f, 1.0f, 1.0f);
        screen.currentMenu->Draw();
    }
    glDisable(GL_TEXTURE_2D);
}
