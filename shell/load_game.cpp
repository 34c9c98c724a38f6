/*
 * Loads what start-up needs into the shared asset table: the particle and HUD textures, key
 * bindings, the level, the bomb and missile looks and the craft look. Each failed load is reported
 * on standard error and loading carries on, so the function answers 1 in every case.
 */
#include "shell/load_game.h"
#include "program/level_file.h"

#include <cstdio>

#include "view/game_assets.h"
#include "machine/key_bindings.h"
#include "platform/load_result.h"
#include "view/world/mesh_model.h"
#include "view/world/particle_draw.h"
#include "view/world/texture_image.h"
#include "view/world/terrain.h"

namespace {
// A file that cannot be read leaves its item empty and the game starts without it; one
// line on standard error says which file and why.
void Report(const LoadResult& loaded) {
    if (!loaded) std::fprintf(stderr, "%s\n", loaded.failure.c_str());
}

// Reads the file into the shared image, then uploads it and answers the texture handle for the
// asset table; the upload runs whether the read succeeded or not.
unsigned int LoadTexture(TextureImage& image, const char* path) {
    Report(image.Load(path));
    return image.Upload();
}

// A model and its texture.
Look LoadLook(TextureImage& image, const char* model, const char* texture) {
    Look look;
    // Each call makes a model of its own, so the bomb, the missile and the craft each get a
    // separate one.
    look.model = new MeshModel;
    Report(look.model->Load(model));
    look.texture = LoadTexture(image, texture);
    return look;
}
}  // namespace

int LoadGame() {
    Report(LoadParticleTextures());

    TextureImage image;
    // Set once on the shared image before any load, so every texture loaded through it, HUD and
    // model textures alike, uses this setting.
    image.clampToEdge = 0;
    assets.healthIconTexture = LoadTexture(image, "ResourceART\\HUD\\health_icon.dds");
    assets.energyIconTexture = LoadTexture(image, "ResourceART\\HUD\\energy_icon.dds");
    assets.weaponUnderlayTexture = LoadTexture(image, "ResourceART\\HUD\\weaponund_icon.dds");
    assets.crosshairTexture = LoadTexture(image, "ResourceArt\\HUD\\crosshair0.dds");
    assets.radarTexture = LoadTexture(image, "ResourceArt\\HUD\\radar.dds");
    assets.playerStatTexture = LoadTexture(image, "ResourceArt\\HUD\\playerstat.dds");
    assets.menuPointerTexture = LoadTexture(image, "ResourceArt\\HUD\\pointer.dds");

    LoadKeyBindings();
    Report(terrain.LoadLevel(LevelPath));

    assets.projectileLooks[BombKind] = LoadLook(image, "ResourceART\\Weapons\\bomb.ase", "ResourceArt\\Weapons\\bomb.dds");
    assets.projectileLooks[MissileKind] =
        LoadLook(image, "ResourceART\\Weapons\\missile.ase", "ResourceArt\\Weapons\\missile.dds");

    const Look craft = LoadLook(image, "ResourceART\\craft.ase", "ResourceART\\craft.dds");
    // Every craft slot copies the one look, so all of them share the same model pointer and
    // texture handle, and the craft model is loaded only once.
    for (Look& look : assets.craftLooks) look = craft;
    return 1;
}
