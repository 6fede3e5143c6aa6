#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleHudField.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/Userdata.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// A new player's first battle on the shipped level 1, played with the remote alone.
class BattleTutorial : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        useResources(resourcesRoot());
        withTutorial = true;
    }

    static void key(int code) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        view->handleKeyPressed(code);
        frames(1);
        view->handleKeyReleased(code);
        frames(1);
    }

    static GUIDE_STEPS step() { return DataInit::sharedData()->getGuideStep(); }
    static GuideLayer* guide() { return dynamic_cast<GuideLayer*>(items()->getChildByTag(GuideLayer::TAG)); }
    static int bars() { return GameScene::m_defensiveManager->getDefensiveCount(); }
    static BattleFocus& focus() { return items()->getHud()->focus(); }

    // Level 1 at the last building steps: a fire bar stands in the top row's middle cell, step 11's
    // overlay points at it, and the remote's frame is on it.
    void atStepElevenWithAFireBar() {
        start(1);
        items()->plusEnergyHp(1000, ke::Vec2(0, 0));
        items()->getHud()->field().addBar(DEFENSIVE_TYPE_FIRE,
                                          focus().getLatticeFocus(0, 2)->getPosition() - ke::Vec2(100, 0));
        ASSERT_EQ(bars(), 1);
        DataInit::sharedData()->setGuideStep(GUIDE_WOOD_ITEM2);
        ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 1));
        key(KeyCodes::DPAD_UP);  // the frame appears on row 1
        key(KeyCodes::DPAD_UP);
    }
};

TEST_F(BattleTutorial, ANewPlayerBuildsAndUpgradesTheFirstBarsWithTheRemote) {
    start(1);
    seconds(3.1f);
    ASSERT_NE(guide(), nullptr) << "the opening words";
    EXPECT_EQ(step(), GUIDE_BEGIN);
    seconds(2.0f);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(step(), GUIDE_WOOD_ITEM);
    EXPECT_TRUE(items()->getIsEnemyPaused());

    key(KeyCodes::BACK);
    EXPECT_EQ(step(), GUIDE_WOOD_ITEM) << "back is swallowed and opens no pause list";
    EXPECT_EQ(scene->getChildByTag(90), nullptr);

    key(KeyCodes::DIGIT_1 + 1);  // wood
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(items()->getIsEnemyPaused());
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_WOOD_DEFENSIVE);
    ASSERT_NE(guide(), nullptr);

    key(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(bars(), 1) << "the wood bar stands in the framed point";
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_FIRE_ITEM);

    key(KeyCodes::DIGIT_1);  // fire
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_FIRE_DEFENSIVE);
    key(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(bars(), 2);
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_UPGRADE_FIRE_DEFENSIVE);

    key(KeyCodes::DPAD_CENTER);  // the fire bar's operate panel
    EXPECT_EQ(step(), GUIDE_SHOW_UPGRADE_FIRE_DEFENSIVE);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getKeyMode(), 3);

    key(KeyCodes::DPAD_CENTER);  // presses the upgrade button under the ring
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(GameScene::m_defensiveManager->getUpgradeCount(), 1);
    seconds(1.1f);
    EXPECT_EQ(step(), GUIDE_AFTER_UPGRADE);

    // The later steps wait for the energy their bar costs.
    ASSERT_TRUE(runUntil([] { return step() == GUIDE_FIRE_DEFENSIVE2 && guide(); }, 120));
    key(KeyCodes::DPAD_DOWN);
    key(KeyCodes::DPAD_DOWN);
    key(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(step(), GUIDE_BEFORE_ICE_ITEM);
    EXPECT_EQ(guide(), nullptr);

    ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 120));
    key(KeyCodes::DIGIT_1 + 2);  // ice
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_ICE_DEFENSIVE);
    key(KeyCodes::DPAD_UP);
    key(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(step(), GUIDE_WOOD_ITEM2);

    ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 120));
    key(KeyCodes::DPAD_UP);
    key(KeyCodes::DPAD_CENTER);  // the fire bar's panel again
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_WOOD_DEFENSIVE2);
    ASSERT_NE(guide(), nullptr);
    key(KeyCodes::DPAD_CENTER);  // the element button under the ring
    EXPECT_EQ(step(), GUIDE_BUILDING_DONE);
    EXPECT_FALSE(DataInit::sharedData()->getIsGuideStartgame());
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(items()->getIsEnemyPaused());

    // The task step points at the menu button; this battle has no pause list to carry it on. The
    // potion step comes first when the crystal was hit while the bars went up.
    ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 30));
    if (step() == GUIDE_YAOSHUI) {
        key(KeyCodes::DIGIT_1 + 4);  // potion
        ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 30));
    }
    EXPECT_EQ(step(), GUIDE_TASK);
    EXPECT_TRUE(items()->getIsEnemyPaused());
    key(KeyCodes::DIGIT_1 + 5);  // menu
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(items()->getIsEnemyPaused());
    EXPECT_FALSE(DataInit::sharedData()->getIsGuideTask());
    const auto left = [] { return items()->getClock().getMinutes() * 60 + items()->getClock().getSeconds(); };
    const int before = left();
    seconds(2.0f);
    EXPECT_LT(left(), before) << "the battle goes on";

    // The rest of the level: the bomb and potion steps come when their moment does, and the player
    // presses what they point at, until the battle ends one way or the other.
    std::vector<GUIDE_STEPS> shown;
    const auto ended = [] { return !items()->getAwaitedScreen().empty(); };
    while (runUntil([&] { return ended() || guide() != nullptr; }, 200) && !ended()) {
        shown.push_back(step());
        ASSERT_TRUE(step() == GUIDE_BOMB || step() == GUIDE_YAOSHUI) << step();
        key(KeyCodes::DIGIT_1 + (step() == GUIDE_BOMB ? 3 : 4));
        ASSERT_EQ(guide(), nullptr);
    }
    EXPECT_TRUE(ended()) << "level 1 comes to its end";
    RecordProperty("outcome", items()->getAwaitedScreen());
    RecordProperty("laterSteps", static_cast<int>(shown.size()));
    for (GUIDE_STEPS done : shown) EXPECT_EQ(std::count(shown.begin(), shown.end(), done), 1);
}

TEST_F(BattleTutorial, TappingTheBarAtStepElevenFramesTheElementButtonTheNextStepRings) {
    atStepElevenWithAFireBar();
    key(KeyCodes::DPAD_CENTER);  // the fire bar's operate panel
    EXPECT_EQ(focus().getOperateRow(), 0);
    EXPECT_EQ(focus().getOperateColumn(), 1) << "the wood button, right of the two elements";
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_WOOD_DEFENSIVE2);
    key(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(step(), GUIDE_BUILDING_DONE);
}

TEST_F(BattleTutorial, OkTwiceAtStepElevenFinishesTheBuildingInsteadOfRingingAHiddenButton) {
    atStepElevenWithAFireBar();
    key(KeyCodes::DPAD_CENTER);
    key(KeyCodes::DPAD_CENTER);  // before the next step has come up
    seconds(1.0f);
    EXPECT_EQ(step(), GUIDE_BUILDING_DONE);
    EXPECT_FALSE(DataInit::sharedData()->getIsGuideStartgame());
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(items()->getIsEnemyPaused());
}

TEST_F(BattleTutorial, APanelClosedBeforeStepTwelveBringsStepElevenBack) {
    atStepElevenWithAFireBar();
    key(KeyCodes::DPAD_CENTER);
    key(KeyCodes::BACK);  // closes the panel before the next step has come up
    seconds(1.0f);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(step(), GUIDE_WOOD_ITEM2) << "the bar is to be tapped again";
    key(KeyCodes::DPAD_CENTER);
    seconds(0.6f);
    EXPECT_EQ(step(), GUIDE_WOOD_DEFENSIVE2);
}

TEST_F(BattleTutorial, APotionStepComesWhileTheTaskStepIsOnItsWayAndTheTaskStepFollows) {
    DataInit* data = DataInit::sharedData();
    data->updateGuideStartgame(false);
    Userdata::sharedUserdata()->propHp = 3;
    start(1);
    data->setGuideStep(GUIDE_BUILDING_DONE);
    frames(2);  // the task step is due in 24.5 s
    items()->reduceCrystalHp(50);
    seconds(0.5f);
    ASSERT_NE(guide(), nullptr) << "the potion step";
    EXPECT_EQ(step(), GUIDE_YAOSHUI);
    key(KeyCodes::DIGIT_1 + 4);  // potion
    EXPECT_EQ(guide(), nullptr);
    ASSERT_TRUE(runUntil([] { return guide() != nullptr; }, 30));
    EXPECT_EQ(step(), GUIDE_TASK);
}

}  // namespace
