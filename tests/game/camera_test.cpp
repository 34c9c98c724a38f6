#include "game/camera.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/random.h"
#include "tests/combat/sim_harness.h"

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(10);
    }
    void TearDown() override { ReleaseSimulation(); }
};

TEST_F(CameraTest, FirstCountdownTickGlidesTowardsARandomCraft) {
    const int pick = Random() % 10;
    ResetRandom();
    const Craft& c = crafts[pick];
    const Vec3 behind = c.position - Normalized(c.velocity) * 10.0f + Vec3(0, 3, 0);
    UpdateCamera();
    EXPECT_EQ(camera.destination.x, behind.x);
    EXPECT_EQ(camera.destination.z, behind.z);
    EXPECT_NEAR(Length(camera.eye), 1.0f / 0.6f, 1e-5f);
    EXPECT_NEAR(Length(Normalized(camera.eye) - Normalized(behind)), 0.0f, 1e-5f);
    EXPECT_EQ(camera.target.z, crafts[0].position.z);
    EXPECT_EQ(camera.up.y, 1.0f);
}

TEST_F(CameraTest, ChaseStepCoversTheWayInFortyTicks) {
    gameState = Playing;
    Craft& c = crafts[0];
    c.position = Vec3(0, 0, 80);
    c.velocity = Vec3(0, 0, 0.5f);
    UpdateCamera();
    EXPECT_NEAR(Length(camera.step), 2.0f, 1e-5f);
    EXPECT_EQ(camera.target.z, 1500.0f);  // far out along the heading
    // A loop turns the view to the craft itself and the eye keeps its course.
    c.state = Maneuvering;
    const Vec3 step = camera.step;
    UpdateCamera();
    EXPECT_EQ(camera.target.z, 80.0f);
    EXPECT_EQ(camera.step.z, step.z);
}

TEST_F(CameraTest, MoveToIgnoresNearDestinationsAndJumpsWithoutDivisor) {
    camera.MoveTo(Vec3(0, 0, 0.4f), 1.0f);
    EXPECT_EQ(camera.destination.z, 0.0f);
    EXPECT_EQ(camera.step.z, 0.0f);
    camera.MoveTo(Vec3(0, 0, 50), 0.0f);
    EXPECT_EQ(camera.eye.z, 50.0f);
    EXPECT_TRUE(camera.Arrived());
}
}  // namespace
