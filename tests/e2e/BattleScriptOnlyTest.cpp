// kelvane plays level 1 with a checked-in script of keys alone, or of touches alone, headless at a
// fixed step with seed 7; its dump at the end shows the level won and the bars built and upgraded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

class BattleScriptOnly : public testing::TestWithParam<const char*> {};

TEST_P(BattleScriptOnly, WinsLevelOne) {
    ke::test::ScratchDataDir data;
    kelvane::test::seedReturningPlayer();
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/scripts/" + GetParam();
    const auto run = kelvane::test::runKelvane("--headless --fixed-step --start battle:1 --seed 7 --script " +
                                               script + " --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["isLevelWon"], true) << state.dump();
    EXPECT_EQ(state["awaiting"], "result:0") << state.dump();
    // Three fire bars across lattice row 1, the middle one upgraded once.
    std::vector<std::pair<int, int>> bars;
    for (const auto& bar : state["defensives"]) {
        EXPECT_EQ(bar["type"], 2) << state.dump();
        bars.emplace_back(bar["location"].get<int>(), bar["grade"].get<int>());
    }
    std::sort(bars.begin(), bars.end());
    EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{6, 1}, {8, 2}, {10, 1}})) << state.dump();
    EXPECT_EQ(state["upgradeCount"], 1);
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouches, BattleScriptOnly,
                         testing::Values("battle1_keys.txt", "battle1_touches.txt"));
