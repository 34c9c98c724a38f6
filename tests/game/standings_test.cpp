#include "view/standings.h"

#include <gtest/gtest.h>

#include "program/view.h"
#include "shell/local_input.h"
#include "view/person_names.h"
#include "sim/sim_state.h"
#include "view/opengl_setup.h"
#include "tests/game/overlay_view.h"
#include "view/screen.h"

namespace {
using overlayview::ColorAt;
using overlayview::Rgb;

// Every character is a solid block 5 pixels wide and 4 high that advances by its width,
// so a text is a solid bar whose length shows how many characters it has.
constexpr int Glyph = 5;
constexpr float Unit = 2.0f / overlayview::Height;  // plane units per pixel

// Where the screen puts its lines.
constexpr float TitleY = 0.8f;
constexpr float WinnerY = 0.68f;
constexpr float FirstRowY = 0.46f;
constexpr float RowStep = 0.08f;
constexpr float PromptGap = 0.12f;
// Columns: "00." and a gap of two, "Craft 00", and the numbers, each with a gap of two
// before the wider of its heading and its widest number: the block centred.
constexpr int Numbers[] = {7, 7, 8, 6};  // "  Score", "  Kills", "  Deaths", "  9999"
constexpr int PlaceAndName = 5 + 8;
constexpr float PlaceX = -(PlaceAndName + 7 + 7 + 8) * Glyph * Unit / 2.0f;
constexpr float NameX = PlaceX + 5 * Glyph * Unit;
constexpr float HeadingY = 0.56f;
constexpr float Inside = 0.02f;  // above a baseline, inside the glyphs

class StandingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!overlayview::Begin()) GTEST_SKIP() << "no display";
        FontListBase = glGenLists(96);
        const unsigned char rows[4] = {0xf8, 0xf8, 0xf8, 0xf8};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int c = 0; c < 96; ++c) {
            glNewList(FontListBase + c, GL_COMPILE);
            glBitmap(Glyph, 4, 0, 0, Glyph, 0, rows);
            glEndList();
        }
        // Craft 5 leads with 8 kills, the player is second with 3, the rest have none.
        sim.craftCount = 10;
        sim.crafts[4].score = 8;
        sim.crafts[0].score = 3;
        RankCrafts(sim);
        sim.gameState = GameOver;
        sim.forfeited = false;
        screen.menuOpen = false;
    }
    void TearDown() override {
        glDeleteLists(FontListBase, 96);
    }
    void Draw() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawStandings(sim, view);
    }

    SimState sim;
    View view;  // this machine's, of person 0
};

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
bool Highlight(Rgb c) { return c.b > 150 && c.r < 100; }
bool Panel(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; }
bool Text(Rgb c) { return c.r > 180 && c.g > 180; }
bool Prompt(Rgb c) { return c.b > 200 && c.g > 150 && c.r < 150; }
bool Blank(Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }
}  // namespace

TEST_F(StandingsTest, TitleWinnerAndOneRowPerCraftInRankOrder) {
    Draw();
    EXPECT_TRUE(White(ColorAt(0.0f, TitleY + Inside)));
    EXPECT_TRUE(Yellow(ColorAt(0.0f, WinnerY + Inside)));
    // "Craft 5 wins" is twelve characters long, so it reaches six glyphs left of the centre.
    EXPECT_TRUE(Yellow(ColorAt(-(6 * Glyph - 2) * Unit, WinnerY + Inside)));
    EXPECT_TRUE(Panel(ColorAt(-(6 * Glyph + 3) * Unit, WinnerY + Inside)));

    for (int row = 0; row < 10; ++row) {
        const float y = FirstRowY - row * RowStep + Inside;
        const bool player = row == 1;
        // Between the place and the name: the player's row is marked, the others are not.
        const Rgb gap = ColorAt(PlaceX + 3 * Glyph * Unit, y);
        EXPECT_EQ(Highlight(gap), player) << "row " << row;
        if (!player) {
            EXPECT_TRUE(Panel(gap)) << "row " << row;
        }
        EXPECT_TRUE(Text(ColorAt(NameX + Glyph * Unit, y))) << "row " << row;
        // "You" is three characters; "Craft N" is seven or more.
        EXPECT_EQ(Text(ColorAt(NameX + 5 * Glyph * Unit, y)), !player) << "row " << row;
    }
    const float promptY = FirstRowY - 9 * RowStep - PromptGap + Inside;
    EXPECT_TRUE(Prompt(ColorAt(0.0f, promptY)));
    // Nothing between the last row and the prompt.
    EXPECT_TRUE(Panel(ColorAt(NameX + Glyph * Unit, promptY + PromptGap / 2.0f)));
}

TEST_F(StandingsTest, WinnerLineNamesThePlayerOrTheForfeit) {
    struct Case { int playerScore; bool forfeit; float halfWidth; } cases[] = {
        {9, false, 3.5f * Glyph},   // "You win"
        {9, true, 6.5f * Glyph},    // "You forfeited", whatever the kills
        {3, true, 6.5f * Glyph},
    };
    for (const Case& c : cases) {
        sim.crafts[0].score = c.playerScore;
        RankCrafts(sim);
        sim.forfeited = c.forfeit;
        Draw();
        EXPECT_TRUE(Yellow(ColorAt(-(c.halfWidth - 2) * Unit, WinnerY + Inside))) << c.playerScore << c.forfeit;
        EXPECT_FALSE(Yellow(ColorAt(-(c.halfWidth + 2) * Unit, WinnerY + Inside))) << c.playerScore << c.forfeit;
    }
}

// Person 1's screen in a game of three: its own row is "You" and marked, the other people
// go by their names, the computer pilots by their craft's number.
TEST_F(StandingsTest, EachScreenCallsItsOwnCraftYouAndOtherPeopleByName) {
    sim.playerCount = 3;
    view.playerIndex = 1;
    view.personNames[0] = "Ann";
    view.personNames[1] = "Bo";
    view.personNames[2] = "Cy";
    sim.crafts[0].score = 0;
    sim.crafts[1].score = 3;
    RankCrafts(sim);  // craft 5, craft 2, craft 3, craft 4, craft 1, ...
    Draw();
    struct Row { int row; bool marked; int letters; } rows[] = {
        {0, false, 7},  // Craft 5
        {1, true, 3},   // You
        {2, false, 2},  // Cy
        {3, false, 7},  // Craft 4
        {4, false, 3},  // Ann
    };
    for (const Row& r : rows) {
        const float y = FirstRowY - r.row * RowStep + Inside;
        EXPECT_EQ(Highlight(ColorAt(PlaceX + 3 * Glyph * Unit, y)), r.marked) << "row " << r.row;
        EXPECT_TRUE(Text(ColorAt(NameX + (r.letters - 0.5f) * Glyph * Unit, y))) << "row " << r.row;
        EXPECT_FALSE(Text(ColorAt(NameX + (r.letters + 0.5f) * Glyph * Unit, y))) << "row " << r.row;
    }
    sim.forfeited = true;  // "Ann forfeited": the host gave the round up
    Draw();
    EXPECT_TRUE(Yellow(ColorAt(-4.5f * Glyph * Unit, WinnerY + Inside)));
    EXPECT_TRUE(Yellow(ColorAt(-(6.5f * Glyph - 2) * Unit, WinnerY + Inside)));
    EXPECT_FALSE(Yellow(ColorAt(-(6.5f * Glyph + 2) * Unit, WinnerY + Inside)));
}

// Each number ends at its column's right edge under its heading: the score, the kills and
// the deaths, and in a network game the round trip to each other person's machine.
TEST_F(StandingsTest, ScoreKillsDeathsAndRoundTripsStandInTheirColumns) {
    sim.crafts[4].kills = 10;
    sim.crafts[4].deaths = 2;
    struct Case { bool network; int columns; } cases[] = {{false, 3}, {true, 4}};
    for (const Case& c : cases) {
        sim.playerCount = c.network ? 5 : 1;
        view.personRoundTripMs[4] = c.network ? 35 : -1;
        view.personRoundTripMs[0] = c.network ? 7 : -1;  // this machine's own: never shown
        int tableGlyphs = PlaceAndName;
        for (int k = 0; k < c.columns; ++k) tableGlyphs += Numbers[k];
        const float left = -tableGlyphs * Glyph * Unit / 2.0f;
        const float numbers = left + PlaceAndName * Glyph * Unit;
        auto rightOf = [&](int column) {
            int glyphs = 0;
            for (int k = 0; k <= column; ++k) glyphs += Numbers[k];
            return numbers + glyphs * Glyph * Unit;
        };
        Draw();
        // Craft 5 leads: 8, 10, 2, 35; "You" are second, with no round trip.
        struct Cell { int column; int digits; int row; bool shown; } cells[] = {
            {0, 1, 0, true}, {1, 2, 0, true}, {2, 1, 0, true}, {3, 2, 0, c.network}, {3, 1, 1, false},
        };
        for (const Cell& k : cells) {
            const float right = rightOf(k.column);
            const float y = FirstRowY - k.row * RowStep + Inside;
            EXPECT_EQ(Text(ColorAt(right - 0.5f * Glyph * Unit, y)), k.shown) << c.network << " column " << k.column;
            EXPECT_FALSE(Text(ColorAt(right - (k.digits + 0.5f) * Glyph * Unit, y))) << c.network << " column " << k.column;
        }
        // The headings: "Score", "Kills", "Deaths" and "ms" end at the same edges.
        const int headings[] = {5, 5, 6, 2};
        for (int k = 0; k < c.columns; ++k) {
            const float right = rightOf(k);
            EXPECT_TRUE(ColorAt(right - (headings[k] - 0.5f) * Glyph * Unit, HeadingY + Inside).r > 100) << k;
            EXPECT_TRUE(Panel(ColorAt(right - (headings[k] + 0.5f) * Glyph * Unit, HeadingY + Inside))) << k;
        }
    }
}

TEST_F(StandingsTest, OpenMenuLeavesOnlyTheHeaderAboveIt) {
    screen.menuOpen = true;
    Draw();
    EXPECT_TRUE(White(ColorAt(0.0f, TitleY + Inside)));
    EXPECT_TRUE(Yellow(ColorAt(0.0f, WinnerY + Inside)));
    // The menu's buttons stand between y -0.35 and 0.2: the standings leave that band alone.
    for (float y = -0.4f; y <= 0.5f; y += 0.05f) EXPECT_TRUE(Blank(ColorAt(NameX + Glyph * Unit, y))) << y;
    EXPECT_TRUE(Blank(ColorAt(0.0f, FirstRowY - 9 * RowStep - PromptGap + Inside)));
}

TEST_F(StandingsTest, NothingOutsideTheEndOfARound) {
    for (GameState state : {Countdown, Playing}) {
        sim.gameState = state;
        Draw();
        EXPECT_TRUE(Blank(ColorAt(0.0f, TitleY + Inside))) << state;
        EXPECT_TRUE(Blank(ColorAt(0.0f, 0.0f))) << state;
    }
}

// More craft than rows of full height fit stand closer, every row inside the panel and
// above the prompt.
TEST_F(StandingsTest, MoreCraftThanRoomStandCloser) {
    sim.craftCount = 20;
    RankCrafts(sim);
    Draw();
    constexpr float Step = 1.14f / 19;
    for (int row = 0; row < 20; ++row) {
        const float y = FirstRowY - row * Step + Inside;
        EXPECT_TRUE(Text(ColorAt(NameX + Glyph * Unit, y))) << "row " << row;
        EXPECT_FALSE(Text(ColorAt(NameX + Glyph * Unit, y + Step / 2.0f))) << "row " << row;
    }
    EXPECT_TRUE(Prompt(ColorAt(0.0f, FirstRowY - 19 * Step - PromptGap + Inside)));
}
