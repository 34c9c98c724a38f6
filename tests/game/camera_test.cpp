#include "sim/chase_camera.h"

#include <gtest/gtest.h>

#include "program/view.h"
#include "sim/game_state.h"
#include "view/person_names.h"
#include "sim/sim_random.h"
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
    const int pick = sim.random.Next() % 10;
    sim.random = SimRandom{};
    const Craft& c = sim.crafts[pick];
    const Vec3 behind = c.position - Normalized(c.velocity) * 10.0f + Vec3(0, 3, 0);
    UpdateCameras(sim);
    EXPECT_EQ(sim.players[0].camera.destination.x, behind.x);
    EXPECT_EQ(sim.players[0].camera.destination.z, behind.z);
    EXPECT_NEAR(Length(sim.players[0].camera.eye), 1.0f / 0.6f, 1e-5f);
    EXPECT_NEAR(Length(Normalized(sim.players[0].camera.eye) - Normalized(behind)), 0.0f, 1e-5f);
    EXPECT_EQ(sim.players[0].camera.target.z, sim.crafts[0].position.z);
    EXPECT_EQ(sim.players[0].camera.up.y, 1.0f);
}

TEST_F(CameraTest, ChaseStepCoversTheWayInFortyTicks) {
    sim.gameState = Playing;
    Craft& c = sim.crafts[0];
    c.position = Vec3(0, 0, 80);
    c.velocity = Vec3(0, 0, 0.5f);
    UpdateCameras(sim);
    EXPECT_NEAR(Length(sim.players[0].camera.step), 2.0f, 1e-5f);
    EXPECT_EQ(sim.players[0].camera.target.z, 1500.0f);  // far out along the heading
    // A loop turns the view to the craft itself and the eye keeps its course.
    c.state = Maneuvering;
    const Vec3 step = sim.players[0].camera.step;
    UpdateCameras(sim);
    EXPECT_EQ(sim.players[0].camera.target.z, 80.0f);
    EXPECT_EQ(sim.players[0].camera.step.z, step.z);
}

TEST_F(CameraTest, MoveToIgnoresNearDestinationsAndJumpsWithoutDivisor) {
    sim.players[0].camera.MoveTo(Vec3(0, 0, 0.4f), 1.0f);
    EXPECT_EQ(sim.players[0].camera.destination.z, 0.0f);
    EXPECT_EQ(sim.players[0].camera.step.z, 0.0f);
    sim.players[0].camera.MoveTo(Vec3(0, 0, 50), 0.0f);
    EXPECT_EQ(sim.players[0].camera.eye.z, 50.0f);
    EXPECT_TRUE(sim.players[0].camera.Arrived());
}

// A machine whose person waits for a seat shows the leading craft through a camera of its
// own, which chases that craft as a person's chases theirs and leaves every person's alone;
// nothing on its screen is called "You".
TEST(WatchingView, FollowsTheLeadingCraftOutsideTheSimulation) {
    ResetSimulation();
    PlaceCrafts(10);
    sim.crafts[4].score = 5;
    RankCrafts(sim);
    simView.playerIndex = 2;
    sim.playerCount = 2;
    const Camera before = sim.players[2].camera;
    simView.watching = true;
    EXPECT_EQ(simView.ViewedCraft(sim), 4);
    EXPECT_NE(CraftName(sim, simView, 2), "You");
    simView.MoveWatchCamera(sim);
    const Vec3 behind = sim.crafts[4].position - Normalized(sim.crafts[4].velocity) * 10.0f + Vec3(0, 3, 0);
    EXPECT_EQ(simView.ViewCamera(sim).destination.x, behind.x);
    EXPECT_EQ(simView.ViewCamera(sim).destination.z, behind.z);
    EXPECT_EQ(sim.players[2].camera.destination.x, before.destination.x);
    simView.watching = false;
    EXPECT_EQ(simView.ViewedCraft(sim), 2);
    EXPECT_EQ(&simView.ViewCamera(sim), &sim.players[2].camera);
    simView.playerIndex = 0;
    ReleaseSimulation();
}
}  // namespace
