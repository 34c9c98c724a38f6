#include "game/round.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/weapon.h"
#include "game/game_state.h"

TEST(CreateCrafts, TenOnTheCircleHeadingInwards) {
    cruiseHeight = 40.0f;
    CreateCrafts(10);
    ASSERT_EQ(craftCount, 10);
    EXPECT_NEAR(crafts[0].position.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(crafts[0].position.y, 40.0f);
    EXPECT_FLOAT_EQ(crafts[0].position.z, 100.0f);
    EXPECT_NEAR(crafts[0].velocity.x, 0.0f, 1e-6f);
    EXPECT_LT(crafts[0].velocity.z, 0.0f);  // towards -z
    for (int i = 0; i < 10; ++i) {
        const Craft& c = crafts[i];
        const float angle = std::atan2(c.position.x, c.position.z);
        const float expected = 0.62831855f * i;
        EXPECT_NEAR(std::remainder(angle - expected, 6.2831855f), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(std::hypot(c.position.x, c.position.z), 100.0f, 1e-3f) << i;
        EXPECT_NEAR(Length(c.velocity), 0.5f, 1e-6f) << i;
        EXPECT_EQ(rankTable[i], &c);
        EXPECT_EQ(c.primary->ammo, 99);
        EXPECT_STREQ(c.primary->Name(), "Plasma");
        EXPECT_EQ(c.secondary->ammo, 4);
        EXPECT_STREQ(c.secondary->Name(), "Bomb");
        EXPECT_EQ(c.health, 100.0f);
        EXPECT_EQ(c.energy, 100.0f);
        EXPECT_EQ(c.radius, 5.0f);
        EXPECT_EQ(c.model, crafts[0].model);
    }
}

TEST(CreateCrafts, CountIsBoundedByTheTable) {
    for (auto [n, expect] : {std::pair{40, 32}, {32, 32}, {-3, 0}}) {
        CreateCrafts(n);
        EXPECT_EQ(craftCount, expect) << n;
    }
}
