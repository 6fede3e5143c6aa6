// kelvane starts level 1 by name, plays 20000 fixed frames with seed 7 untouched, and dumps the
// battle when it ends. With the seed fixed the outcome is fixed too: the crystal alone cannot hold
// level 1, so the level is lost and waits at the defeat offer.
#include <gtest/gtest.h>

#include <string>

#include "KelvaneRun.h"
#include "ReturningPlayer.h"
#include "engine/support/ScratchDataDir.h"

TEST(BattleEndToEnd, LevelOneLeftAloneWithSeedSevenIsLostAtTheDefeatOffer) {
    ke::test::ScratchDataDir data;
    kelvane::test::seedReturningPlayer();
    const std::string dump = data.path() + "/state.json";
    const auto run = kelvane::test::runKelvane(
        "--headless --fixed-step --start battle:1 --frames 20000 --seed 7 --dump-state " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = kelvane::test::readDump(dump);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["isLevelWon"], false) << state.dump();
    EXPECT_EQ(state["awaiting"], "pack:2") << state.dump();
}
