#pragma once

// What the in-process network games share: the simulation on a small hilly level, a bad
// link, and the settings every machine starts from.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/round.h"
#include "net/link_faults.h"
#include "netgame/net_game.h"
#include "tests/combat/sim_harness.h"
#include "tests/net/test_link.h"
#include "tests/terrain/terrain_fixture.h"

inline bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class NetGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(simLevel);
    }
    void TearDown() override { ReleaseSimulation(); }

    static NetGameConfig Config() {
        NetGameConfig c;
        c.rules = RulesByte(RoundRules{SkirmishMode, 2});
        c.world = 0x5eed;
        c.hashEvery = 100;
        c.nextRoundDelay = 300;
        c.reportFolder = ::testing::TempDir();
        return c;
    }
};
