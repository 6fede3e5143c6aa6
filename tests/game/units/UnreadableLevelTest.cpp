// A level whose file is missing or broken is an error the player is told about, never a free win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/navigation/ScreenFlow.h"
#include "game/units/EnemyManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// The registry outlives the test; what its factory saw stays in a static.
std::vector<std::string> s_mapRequests;

class UnreadableLevel : public BattleFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        s_mapRequests.clear();
    }
    void TearDown() override {
        ScreenFlow::addScene<LevelMapRequest>(nullptr);
        BattleFixture::TearDown();
    }
    static void mapAnswers(bool withScene) {
        ScreenFlow::addScene<LevelMapRequest>([withScene](const LevelMapRequest& request) -> ke::Scene* {
            s_mapRequests.push_back(request.encode());
            return withScene ? ke::Scene::create() : nullptr;
        });
    }
};

TEST_P(UnreadableLevel, SendsThePlayerBackToTheMapWithAToast) {
    mapAnswers(true);
    start(GetParam());
    EXPECT_EQ(host->toasts(), std::vector<std::string>{"Level " + std::to_string(GetParam()) +
                                                       " cannot be loaded. Back to the map."});
    EXPECT_EQ(s_mapRequests, std::vector<std::string>{std::to_string(GetParam()) + ":0:0"});
    frames(1);
    EXPECT_NE(ke::Director::getInstance()->getRunningScene(), static_cast<ke::Scene*>(scene));
}

TEST_P(UnreadableLevel, IsNeverWonWhereNoMapCanBeShown) {
    mapAnswers(false);
    start(GetParam());
    EXPECT_FALSE(enemies()->isLevelReadable());
    seconds(10);
    EXPECT_FALSE(items()->getIsLevelWon());
    EXPECT_TRUE(field().empty());
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(host->toasts().size(), 1u);
}

// Level 7 has no file; level 8's file is cut off in the middle of its first row.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableLevel, ::testing::Values(7, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 7 ? "Missing" : "Broken");
                         });

}  // namespace
