// kelvane plays level 10 with seed 7 from a script of touches: two fire bars dragged onto the lattice
// above the level's two obstacles burn both down, and the dump at the end shows the field.
#include <gtest/gtest.h>

#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

TEST(FieldScript, FireBuiltByTouchBurnsTheObstaclesOfLevelTen) {
    ke::test::ScratchDataDir data;
    // Level 10's suggested grades; the potion tip, shown when the crystal is first hit, would freeze
    // the burning obstacles.
    kelvane::test::seedGrades(4, 5);
    kelvane::test::seedReturningPlayer({"isguide_yaoshui"});
    const std::string dump = data.path() + "/state.json";
    const std::string script = std::string(KE_TEST_DIR) + "/fixtures/game/field/level10_fire.script";
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:10 --seed 7 --script " + script + " --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    ASSERT_EQ(state["scene"], "GameScene") << state.dump();
    EXPECT_EQ(state["fireCount"], 2);
    EXPECT_EQ(state["defensiveCount"], 2);
    ASSERT_EQ(state["defensives"].size(), 2u) << state.dump();
    EXPECT_EQ(state["defensives"][0]["location"], 6);
    EXPECT_EQ(state["defensives"][1]["location"], 18);
    EXPECT_TRUE(state["obstacles"].empty()) << state.dump();
    EXPECT_EQ(state["brokenFraiseCount"], 2);
}
