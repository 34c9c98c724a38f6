#include "game/game.h"
#include "game/load_game.h"

#include <cmath>

#include "combat/skirmish_pilot.h"
#include "combat/weapon.h"
#include "game/game_assets.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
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
// The one model and texture every craft is drawn with.
MeshModel* craftModel = nullptr;
unsigned int craftTexture = 0;

unsigned int LoadTexture(TextureImage& image, const char* path) {
    image.Load(path);
    return image.Upload();
}
}  // namespace

void CreateCrafts(int n) {
    if (!craftModel) {
        craftModel = new MeshModel;
        craftModel->Load("ResourceART\\craft.ase");
        TextureImage image;
        craftTexture = LoadTexture(image, "ResourceART\\craft.dds");
    }
    craftCount = n < 0 ? 0 : n > MaxCrafts ? MaxCrafts : n;
    for (int i = 0; i < craftCount; ++i) {
        Craft& c = crafts[i];
        rankTable[i] = &c;
        const float a = (6.2831855f / craftCount) * i;
        c.position = Vec3(std::sin(a) * 100.0f, cruiseHeight, std::cos(a) * 100.0f);
        c.velocity = Normalized(Vec3(0.0f, cruiseHeight, 0.0f) - c.position) * 0.5f;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
        // A second call replaces the weapons of the first.
        delete c.primary;
        delete c.secondary;
        PlasmaWeapon* plasma = new PlasmaWeapon;
        plasma->ammo = 99;
        c.primary = plasma;
        BombWeapon* bomb = new BombWeapon;
        bomb->ammo = 4;
        c.secondary = bomb;
        c.radius = 5.0f;
        c.energy = 100.0f;
        c.health = 100.0f;
        c.model = craftModel;
        c.texture = craftTexture;
    }
}

int LoadGame() {
    particleSystem.LoadTextures();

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
    terrain.LoadLevel("ResourceART\\Levels\\level1.lvl");
    endLimit = 8;
    gameState = Countdown;

    bombModel = new MeshModel;
    bombModel->Load("ResourceART\\Weapons\\bomb.ase");
    missileModel = new MeshModel;
    missileModel->Load("ResourceART\\Weapons\\missile.ase");
    bombTexture = LoadTexture(image, "ResourceArt\\Weapons\\bomb.dds");
    missileTexture = LoadTexture(image, "ResourceArt\\Weapons\\missile.dds");

    cruiseHeight = (terrain.maxHeight - terrain.minHeight) / 2.0f;
    CreateCrafts(10);
    pilot.Bind(&crafts[1]);
    StartSkirmishRound();
    countdown = 200;
    return 1;
}
