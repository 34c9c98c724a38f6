// The scoreboard: drawn while Tab is held during a round with the menu closed, and only then.
#include "view/scoreboard.h"

#include <gtest/gtest.h>

#include "program/view.h"
#include "shell/local_input.h"
#include "sim/sim_state.h"
#include "tests/combat/sim_harness.h"
#include "tests/game/overlay_view.h"
#include "view/screen.h"

TEST(Scoreboard, ShownWhileTabIsHeldDuringARoundWithTheMenuClosed) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    SimState sim;
    sim.craftCount = 10;
    struct Case { bool tab; bool menu; GameState state; bool shown; } cases[] = {
        {true, false, Playing, true},
        {true, false, Countdown, true},
        {false, false, Playing, false},
        {true, true, Playing, false},
        {true, false, GameOver, false},  // the standings show the table then
    };
    for (const Case& c : cases) {
        screen.scoreboardKeyDown = c.tab;
        screen.menuOpen = c.menu;
        sim.gameState = c.state;
        EXPECT_EQ(ScoreboardShown(sim), c.shown) << c.tab << c.menu << c.state;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScoreboard(sim, View{});
        // The board's dark blue panel behind the title.
        EXPECT_EQ(overlayview::ColorAt(0.0f, 0.7f).b > 8, c.shown) << c.tab << c.menu << c.state;
    }
    screen = Screen{};
}
