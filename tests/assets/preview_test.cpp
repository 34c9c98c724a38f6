// Draws the generated art through the game's own loaders and drawing code and writes
// the pictures to asset_previews/ in the build folder, for a person to look at: the craft
// from three sides, the terrain from above and from flight height with the sky behind it,
// the heads-up display's images on grey. The checks catch what would plainly be broken:
// black models, holes in the sky, a terrain that isn't there.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "view/world/mesh_model.h"
#include "view/world/texture_image.h"
#include "view/opengl_setup.h"
#include "view/world/terrain.h"
#include "tests/assets/asset_files.h"
#include "tests/render/gl_test_context.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Picture {
    std::vector<unsigned char> rgba;
    // Share of pixels whose colour is close to (r, g, b).
    double Share(int r, int g, int b, int tolerance = 12) const {
        size_t n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            n += std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
                 std::abs(rgba[i + 2] - b) <= tolerance;
        }
        return double(n) / double(rgba.size() / 4);
    }
    // Mean of one channel over the top `share` of the picture (its last rows as read).
    double TopMean(int channel, double share) const {
        size_t rows = size_t(kHeight * share), n = 0;
        double sum = 0;
        for (size_t i = (kHeight - rows) * size_t(kWidth) * 4; i < rgba.size(); i += 4, ++n) sum += rgba[i + channel];
        return sum / double(n);
    }
    // Mean brightness (0..255) of the pixels that differ from the background.
    double MeanBrightnessApartFrom(int r, int g, int b) const {
        double sum = 0;
        size_t n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            if (std::abs(rgba[i] - r) + std::abs(rgba[i + 1] - g) + std::abs(rgba[i + 2] - b) < 6) continue;
            sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
            ++n;
        }
        return n ? sum / double(n) : 0;
    }
};

Picture Save(const std::string& name) {
    Picture p;
    p.rgba.resize(size_t(kWidth) * kHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    std::filesystem::create_directories("asset_previews");
    stbi_flip_vertically_on_write(1);
    stbi_write_png(("asset_previews/" + name).c_str(), kWidth, kHeight, 4, p.rgba.data(), kWidth * 4);
    return p;
}

class AssetPreview : public testing::Test {
protected:
    // A hidden window of the game's size with the entry points, projection and fixed
    // state the game's start-up sets (depth test, culling, the light and colour material).
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY") || !testgl::Context(kWidth, kHeight)) return;
        ProbeCapabilities();
        SetProjection(kWidth, kHeight);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        ready = true;
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "needs an X display";
    }
    static inline bool ready = false;
};

// The frame's craft step: the fixed light, white, the model at scale 0.4 oriented by its
// velocity and up vector.
void DrawCraft(MeshModel& model, GLuint texture, Vec3 eye, Vec3 velocity, Vec3 up) {
    glClearColor(0.45f, 0.55f, 0.65f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0, 1, 0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    const float position[] = {0, 2000, 0, 1}, ambient[] = {0.3f, 0.3f, 0.3f, 1};
    const float diffuse[] = {0.05f, 0.05f, 0.05f, 1}, specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glColor3f(1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    model.Draw(velocity, up, 0.4f);
    glPopMatrix();
}

TEST_F(AssetPreview, CraftFromThreeSides) {
    MeshModel model;
    ASSERT_TRUE(model.Load(assets::kModels[0].model));
    TextureImage image;
    ASSERT_TRUE(image.Load(assets::kModels[0].texture));
    GLuint texture = image.Upload();
    ASSERT_NE(texture, 0u);
    // Flying towards -x: seen from its right side, from ahead above, and from the chase
    // camera's place 10 behind and 3 above.
    const struct {
        const char* name;
        Vec3 eye;
    } views[] = {{"craft_side.png", {0, 0.5f, -5.5f}}, {"craft_front.png", {-4, 2.5f, 3}}, {"craft_chase.png", {10, 3, 0}}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        DrawCraft(model, texture, v.eye, {-0.5f, 0, 0}, {0, 1, 0});
        Picture p = Save(v.name);
        double background = p.Share(115, 140, 166, 3);
        EXPECT_LT(background, 0.99) << "the craft covers part of the view";
        EXPECT_GT(p.MeanBrightnessApartFrom(115, 140, 166), 60) << "lit and textured, not black";
    }
}

TEST_F(AssetPreview, TerrainFromAboveAndFromFlightHeight) {
    Terrain level;
    ASSERT_TRUE(level.LoadLevel(assets::kLevelPath));
    float cruise = (level.level.maxHeight - level.level.minHeight) / 2;
    const struct {
        const char* name;
        Vec3 eye, target, up;
        bool skyOnTop;
    } views[] = {
        {"terrain_above.png", {0, 1450, 0}, {0, 0, 0}, {0, 0, -1}, false},
        {"terrain_flight.png", {0, cruise + 3, 110}, {0, cruise, -3000}, {0, 1, 0}, true},
        {"terrain_flight_sun.png", {-300, cruise + 3, 300}, {2200, cruise + 400, -1900}, {0, 1, 0}, true},
        {"terrain_respawn.png", {0, 33, 10}, {0, 25, -500}, {0, 1, 0}, true},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        // The colour buffer is not cleared by the game: the sky box must cover the view.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.target.x, v.target.y, v.target.z, v.up.x, v.up.y, v.up.z);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glPushMatrix();
        level.Draw();
        glPopMatrix();
        Picture p = Save(v.name);
        EXPECT_LT(p.Share(255, 0, 255, 2), 0.0005) << "nothing left undrawn";
        if (v.skyOnTop) {
            // Looking level, the upper part of the view is blue sky (not terrain drawn
            // over the camera's head).
            EXPECT_GT(p.TopMean(2, 0.15), 150);
            EXPECT_GT(p.TopMean(2, 0.15), p.TopMean(0, 0.15) + 40);
        }
    }
    level.Release();
}

TEST_F(AssetPreview, ChaseViewOfTheFirstCraft) {
    // The player's craft where the game starts it, seen as the chase camera sees it, drawn
    // in the frame's order: the lit craft, then terrain and sky.
    Terrain level;
    ASSERT_TRUE(level.LoadLevel(assets::kLevelPath));
    MeshModel model;
    ASSERT_TRUE(model.Load(assets::kModels[0].model));
    TextureImage image;
    ASSERT_TRUE(image.Load(assets::kModels[0].texture));
    GLuint texture = image.Upload();
    float cruise = (level.level.maxHeight - level.level.minHeight) / 2;
    Vec3 craft{0, cruise, 100}, velocity{0, 0, -0.5f};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(craft.x, craft.y + 3, craft.z + 10, velocity.x * 3000, velocity.y * 3000, velocity.z * 3000, 0, 1, 0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    const float position[] = {0, 2000, 0, 1}, ambient[] = {0.3f, 0.3f, 0.3f, 1};
    const float diffuse[] = {0.05f, 0.05f, 0.05f, 1}, specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glColor3f(1, 1, 1);
    glPushMatrix();
    glTranslatef(craft.x, craft.y, craft.z);
    glBindTexture(GL_TEXTURE_2D, texture);
    model.Draw(velocity, {0, 1, 0}, 0.4f);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glPushMatrix();
    level.Draw();
    glPopMatrix();
    Save("chase.png");
    level.Release();
}

TEST_F(AssetPreview, HudImagesOnGrey) {
    // Each image drawn where and as large as the display draws it (on the plane z = -1).
    const struct {
        const char* path;
        float x, y, w, h;
    } items[] = {
        {assets::kHudTextures[0], -1.32f, -0.74f, 0.8f, 0.25f}, {assets::kHudTextures[1], -1.22f, -0.94f, 0.8f, 0.25f},
        {assets::kHudTextures[2], 0.78f, -0.74f, 0.5f, 0.25f},  {assets::kHudTextures[2], 0.68f, -0.94f, 0.5f, 0.25f},
        {assets::kHudTextures[3], -0.05f, -0.05f, 0.1f, 0.1f},  {assets::kHudTextures[4], -1.2f, 0.3f, 0.6f, 0.6f},
        {assets::kHudTextures[5], 0.5f, 0.45f, 0.7f, 0.35f},    {assets::kHudTextures[6], -0.4f, 0.5f, 0.517f, 0.103f},
        {assets::kParticleTextures[0], -0.6f, -0.45f, 0.3f, 0.3f}, {assets::kParticleTextures[1], -0.2f, -0.45f, 0.3f, 0.3f},
        {assets::kParticleTextures[2], 0.2f, -0.45f, 0.3f, 0.3f},
    };
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The bars the two icons frame, drawn first as the display draws them.
    glDisable(GL_TEXTURE_2D);
    auto bar = [](float x, float y, float w) {
        glBegin(GL_QUADS);
        glVertex3f(x, y, -1), glVertex3f(x + w, y, -1), glVertex3f(x + w, y + 0.06f, -1), glVertex3f(x, y + 0.06f, -1);
        glEnd();
    };
    glColor3f(0, 0, 0.9f);
    bar(-0.95f, -0.85f, 0.5f * 0.7f);
    glColor3f(1, 0.8f, 0);
    bar(-1.05f, -0.65f, 0.5f * 0.8f);
    glEnable(GL_TEXTURE_2D);
    std::vector<GLuint> names;
    for (const auto& item : items) {
        TextureImage image;
        ASSERT_TRUE(image.Load(item.path)) << item.path;
        GLuint name = image.Upload();
        ASSERT_NE(name, 0u) << item.path;
        glBindTexture(GL_TEXTURE_2D, name);
        bool crosshair = item.path == assets::kHudTextures[3];
        glColor3f(1, crosshair ? 0 : 1, crosshair ? 0 : 1);
        // The display's quad: the image's first row at the top.
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1), glVertex3f(item.x, item.y, -1);
        glTexCoord2f(1, 1), glVertex3f(item.x + item.w, item.y, -1);
        glTexCoord2f(1, 0), glVertex3f(item.x + item.w, item.y + item.h, -1);
        glTexCoord2f(0, 0), glVertex3f(item.x, item.y + item.h, -1);
        glEnd();
    }
    glDisable(GL_BLEND);
    Picture p = Save("hud.png");
    EXPECT_GT(p.Share(128, 128, 128, 2), 0.5) << "icons are see-through around their shapes";
}

}  // namespace
