// The names over other people's craft, with the game's own font (read in the build folder):
// seen through the viewed person's camera, none behind it or for craft that are not another
// person's, and a name at the picture's edge moved in whole.
#include "view/craft_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "program/view.h"
#include "view/game_font.h"
#include "view/person_names.h"
#include "sim/sim_state.h"
#include "view/standings.h"
#include "tests/game/overlay_view.h"

namespace {
// The columns of the view that hold pixels of the names' light blue.
std::vector<int> NameColumns() {
    return overlayview::ColumnsWhere([](int r, int g, int b) { return r > 100 && g > 180 && b > 200; });
}

class CraftNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!overlayview::Begin()) GTEST_SKIP() << "no display";
        ASSERT_GT(MeasureText("W", BaseFontHeight).right, 0) << "no font: BORG9.ttf in the working folder";
        // Person 0's camera at the origin, looking down -z; three people and a pilot's craft.
        Camera& camera = sim.players[0].camera;
        camera.eye = Vec3(0.0f, 0.0f, 0.0f);
        camera.target = Vec3(0.0f, 0.0f, -10.0f);
        camera.up = Vec3(0.0f, 1.0f, 0.0f);
        sim.playerCount = 3;
        sim.craftCount = 4;
        for (Craft& c : sim.crafts) c.state = Dead;
        view.personNames[0] = "Ann";
        view.personNames[1] = "Bo";
        view.personNames[2] = "Cy";
    }

    // Craft `i` alive at `at`, every other craft dead; then the picture.
    std::vector<int> Draw(int i, Vec3 at) {
        for (Craft& c : sim.crafts) c.state = Dead;
        sim.crafts[i].state = Flying;
        sim.crafts[i].position = at;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawCraftNames(sim, view);
        return NameColumns();
    }

    SimState sim;
    View view;  // this machine's, of person 0
};
}  // namespace

TEST_F(CraftNamesTest, ThePlaneOfAPointThroughTheCamera) {
    const Camera& camera = sim.players[0].camera;
    struct Case { Vec3 world; float x, y, depth; } cases[] = {
        {{0.0f, 0.0f, -5.0f}, 0.0f, 0.0f, 5.0f},
        {{1.0f, 2.0f, -4.0f}, 0.25f, 0.5f, 4.0f},
        {{-8.0f, -2.0f, -4.0f}, -2.0f, -0.5f, 4.0f},  // beside the picture
    };
    for (const Case& c : cases) {
        const Vec3 at = PlaneOf(camera, c.world);
        EXPECT_NEAR(at.x, c.x, 1e-5f);
        EXPECT_NEAR(at.y, c.y, 1e-5f);
        EXPECT_NEAR(at.z, c.depth, 1e-5f);
    }
    EXPECT_LE(PlaneOf(camera, Vec3(0.0f, 0.0f, 5.0f)).z, 0.0f);  // behind the camera
    EXPECT_LE(PlaneOf(camera, Vec3(3.0f, 0.0f, 0.0f)).z, 0.0f);  // beside it
}

TEST_F(CraftNamesTest, AnotherPersonsCraftInViewCarriesTheirName) {
    // Straight ahead: the name is centred over the picture's middle.
    const std::vector<int> ahead = Draw(1, Vec3(0.0f, -12.0f, -100.0f));
    ASSERT_FALSE(ahead.empty());
    EXPECT_LE(std::abs(ahead.front() + ahead.back() - overlayview::Width), 6);

    // At the picture's right edge the name is moved in to stand wholly inside it.
    const std::vector<int> edge = Draw(2, Vec3(132.0f, -12.0f, -100.0f));
    ASSERT_FALSE(edge.empty());
    EXPECT_LT(edge.back(), overlayview::Width - 1);
    EXPECT_GT(edge.back() - edge.front(), 4);

    struct Case { const char* what; int craft; Vec3 at; } none[] = {
        {"behind the camera", 1, {0.0f, -12.0f, 100.0f}},
        {"beside the picture", 1, {300.0f, -12.0f, -100.0f}},
        {"this machine's own", 0, {0.0f, -12.0f, -100.0f}},
        {"a pilot's", 3, {0.0f, -12.0f, -100.0f}},
    };
    for (const Case& c : none) EXPECT_TRUE(Draw(c.craft, c.at).empty()) << c.what;

    // A dead craft, and one whose person left, have none.
    sim.crafts[1].state = Dead;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCraftNames(sim, view);
    EXPECT_TRUE(NameColumns().empty());
    view.personNames[1].clear();
    EXPECT_TRUE(Draw(1, Vec3(0.0f, -12.0f, -100.0f)).empty());
}

// The result of a round as a summary says it: nobody's craft is "You", a person with a name
// goes by it.
TEST(RoundResult, NamesTheWinnerOrWhoForfeitedAsNobodysOwn) {
    SimState s;
    s.craftCount = 10;
    s.playerCount = 2;
    View v;
    v.personNames[1] = "Ann";
    struct Case {
        bool forfeited;
        int first;
        const char* text;
    };
    const Case cases[] = {
        {false, 0, "Craft 1 wins"},
        {false, 1, "Ann wins"},
        {false, 6, "Craft 7 wins"},
        {true, 6, "Craft 1 forfeited"},
    };
    for (const Case& c : cases) {
        s.forfeited = c.forfeited;
        s.rankTable[0] = c.first;
        EXPECT_EQ(RoundResult(s, v), c.text);
    }
}
