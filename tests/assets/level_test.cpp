// The level's numbers suit the game: the arena lies inside the terrain, cruise height
// clears most hills, the sky box stays within the far plane, and the places where craft
// start and respawn are in the open air.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "view/world/texture_image.h"
#include "tests/assets/asset_files.h"

namespace {

struct Level {
    float radius, maxHeight, minHeight, scale, heightScale;
    int areaSize, steps;
    TextureImage elevation;

    // Ground height under (x, z), read the way the game's height query reads it.
    float HeightAt(float x, float z) const {
        int ix = int(x / scale + areaSize * 0.5f), iz = int(z / scale + areaSize * 0.5f);
        return elevation.data[iz * areaSize + ix] * heightScale;
    }
};

void Read(Level& level) {
    std::string error;
    auto words = assets::ReadLevelWords(assets::kLevelPath);
    ASSERT_FALSE(words.empty());
    level.radius = std::stof(words["radius"]);
    level.maxHeight = std::stof(words["maxheight"]);
    level.minHeight = std::stof(words["minheight"]);
    level.scale = std::stof(words["scale"]);
    level.heightScale = std::stof(words["hscale"]);
    level.areaSize = std::stoi(words["areasize"]);
    level.steps = std::stoi(words["steps"]);
    ASSERT_TRUE(level.elevation.Load((assets::LevelDirectory() + words["elevation"]).c_str(), error)) << error;
}

TEST(GeneratedLevel, ElevationIsAnEightBitImageOfTheAreaSize) {
    Level level;
    Read(level);
    EXPECT_EQ(level.elevation.fileKind, Tga);
    EXPECT_EQ(level.elevation.bitsPerPixel, 8);
    EXPECT_EQ(level.elevation.width, level.areaSize);
    EXPECT_EQ(level.elevation.height, level.areaSize);
    EXPECT_EQ((level.areaSize - 1) % level.steps, 0) << "the grid reaches the last sample";
}

TEST(GeneratedLevel, ArenaSkyAndHeightsFitTogether) {
    Level level;
    Read(level);
    float half = level.areaSize * level.scale / 2;
    EXPECT_LT(level.radius + 150, half) << "room to turn back at the arena wall above terrain";
    float sky = level.areaSize * level.scale;
    float farthest = std::hypot(std::hypot(sky + level.radius, sky + level.maxHeight), sky);
    EXPECT_LT(farthest, 10000.0f) << "sky box corners inside the far plane";

    float cruise = (level.maxHeight - level.minHeight) / 2;
    int inside = 0, belowCruise = 0, aboveCruise = 0;
    for (float z = -level.radius; z <= level.radius; z += level.scale) {
        for (float x = -level.radius; x <= level.radius; x += level.scale) {
            if (std::hypot(x, z) > level.radius) continue;
            float h = level.HeightAt(x, z);
            ++inside;
            belowCruise += h < cruise - 10;
            aboveCruise += h > cruise;
            ASSERT_LT(h + 10, level.maxHeight) << "power-ups fit between ground and ceiling";
        }
    }
    EXPECT_GT(belowCruise, inside * 0.85) << "cruise height clears most hills";
    EXPECT_GT(aboveCruise, inside * 0.02) << "some hills rise above cruise height";

    // Craft start on a circle of radius 100 at cruise height and respawn at (0, 30, 0);
    // all with a collision radius of 5.
    for (int i = 0; i < 32; ++i) {
        float a = 6.2831855f / 32 * i;
        EXPECT_LT(level.HeightAt(std::sin(a) * 100, std::cos(a) * 100) + 5, cruise);
    }
    EXPECT_LT(level.HeightAt(0, 0) + 5, 30.0f);
}

}  // namespace
