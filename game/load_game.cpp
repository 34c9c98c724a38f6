#include "game/load_game.h"

#include <cstdio>

#include "game/game_assets.h"
#include "game/local_input.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
#include "game/round.h"
#include "platform/load_result.h"
#include "render/mesh_model.h"
#include "render/particle_system.h"
#include "render/texture_image.h"
#include "terrain/terrain.h"

unsigned int healthIconTexture = 0;
unsigned int energyIconTexture = 0;
unsigned int weaponUnderlayTexture = 0;
unsigned int crosshairTexture = 0;
unsigned int radarTexture = 0;
unsigned int playerStatTexture = 0;
unsigned int menuPointerTexture = 0;
MeshModel* bombModel = nullptr;
MeshModel* missileModel = nullptr;
unsigned int bombTexture = 0;
unsigned int missileTexture = 0;

namespace {
// A file that cannot be read leaves its item empty and the game starts without it; one
// line on standard error says which file and why.
void Report(const LoadResult& loaded) {
    if (!loaded) std::fprintf(stderr, "%s\n", loaded.failure.c_str());
}

unsigned int LoadTexture(TextureImage& image, const char* path) {
    Report(image.Load(path));
    return image.Upload();
}

// Every craft, in every round, is drawn with the one craft model and texture.
void LoadCraftLook() {
    MeshModel* model = new MeshModel;
    Report(model->Load("ResourceART\\craft.ase"));
    TextureImage image;
    const unsigned int texture = LoadTexture(image, "ResourceART\\craft.dds");
    for (Craft& c : crafts) {
        c.model = model;
        c.texture = texture;
    }
}
}  // namespace

int LoadGame() {
    Report(particleSystem.LoadTextures());

    TextureImage image;
    image.clampToEdge = 0;
    healthIconTexture = LoadTexture(image, "ResourceART\\HUD\\health_icon.dds");
    energyIconTexture = LoadTexture(image, "ResourceART\\HUD\\energy_icon.dds");
    weaponUnderlayTexture = LoadTexture(image, "ResourceART\\HUD\\weaponund_icon.dds");
    crosshairTexture = LoadTexture(image, "ResourceArt\\HUD\\crosshair0.dds");
    radarTexture = LoadTexture(image, "ResourceArt\\HUD\\radar.dds");
    playerStatTexture = LoadTexture(image, "ResourceArt\\HUD\\playerstat.dds");
    menuPointerTexture = LoadTexture(image, "ResourceArt\\HUD\\pointer.dds");

    LoadKeyBindings();
    playerIndex = 0;
    Report(terrain.LoadLevel(LevelPath));

    bombModel = new MeshModel;
    Report(bombModel->Load("ResourceART\\Weapons\\bomb.ase"));
    missileModel = new MeshModel;
    Report(missileModel->Load("ResourceART\\Weapons\\missile.ase"));
    bombTexture = LoadTexture(image, "ResourceArt\\Weapons\\bomb.dds");
    missileTexture = LoadTexture(image, "ResourceArt\\Weapons\\missile.dds");

    LoadCraftLook();

    // The simulation starts with the mode the settings choose, for this machine's one person.
    SimStart start;
    start.rules = RulesFromByte(LocalRulesByte());
    StartSimulation(start);
    return 1;
}
