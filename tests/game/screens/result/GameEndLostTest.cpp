// The result screen of a lost level over a real battle: the shop, the strengthen screen, the retry and
// the way back to the map; the revival was the battle's own offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/packs/BattlePackOpener.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/GameEnd.h"
#include "tests/game/screens/result/GameEndFixture.h"

namespace {

Package_pop* packOn(const ke::Node* parent) {
    for (ke::Node* child : parent->getChildren()) {
        if (auto* pack = dynamic_cast<Package_pop*>(child)) return pack;
    }
    return nullptr;
}

class GameEndLost : public GameEndFixture {
  protected:
    static int stones() { return Userdata::sharedUserdata()->prop[9]; }
};

TEST_F(GameEndLost, OffersNoSecondRevivalAndWalksItsButtonsUpAndDown) {
    finish(3, GAME_END_LOST);
    EXPECT_EQ(resultPoints(), (std::vector<std::vector<int>>{{9004, 0, 3}}));
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(3), 5) << "a loss stores nothing";
    EXPECT_EQ(result()->getButton("btn_revival"), nullptr) << "the battle's defeat offer was the revival";
    ASSERT_NE(result()->getButton(GameEnd::END_RESTART), nullptr);
    arrive();
    struct Step {
        int key;
        const char* focus;
    };
    const Step steps[] = {
        {KeyCodes::UP, GameEnd::BTN_SHOP},           {KeyCodes::DOWN, GameEnd::BTN_STRENGEN},
        {KeyCodes::DPAD_DOWN, GameEnd::END_RESTART}, {KeyCodes::DOWN, GameEnd::END_BACK},
        {KeyCodes::DOWN, GameEnd::END_BACK},         {KeyCodes::LEFT, GameEnd::END_BACK},
        {KeyCodes::DPAD_UP, GameEnd::END_RESTART},
    };
    EXPECT_STREQ(result()->getFocusName(), GameEnd::BTN_SHOP);
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_STREQ(result()->getFocusName(), step.focus) << "after key " << step.key;
    }
}

TEST_F(GameEndLost, LosingTheFirstSetsLastLevelStaysOnTheScreen) {
    finish(50, GAME_END_LOST);
    arrive();
    EXPECT_TRUE(requests().empty());
    EXPECT_STREQ(result()->getFocusName(), GameEnd::BTN_SHOP);
}

struct LostButton {
    const char* name;
    const char* request;
};

class GameEndLostButtons : public GameEndFixture, public testing::WithParamInterface<LostButton> {};

TEST_P(GameEndLostButtons, LeadToTheirScreens) {
    finish(9, GAME_END_LOST);
    arrive();
    tap(result()->getButton(GetParam().name));
    EXPECT_EQ(requests(), std::vector<std::string>{GetParam().request});
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameEndLostButtons,
                         testing::Values(LostButton{GameEnd::BTN_SHOP, "shop:-1"},
                                         LostButton{GameEnd::END_RESTART, "map:9:1:1"},
                                         LostButton{GameEnd::BTN_STRENGEN, "strengthen:-1"},
                                         LostButton{GameEnd::END_BACK, "map:9:0:1"}),
                         [](const testing::TestParamInfo<LostButton>& info) { return info.param.name; });

TEST_F(GameEndLost, ADeclinedDefeatOfferLeavesInsteadOfHangingUnderTheScreen) {
    BattleScreens::setPackOpener(&BattlePackOpener::open);
    start(3);
    items()->reduceCrystalHp(items()->getCrystalHp());
    ASSERT_TRUE(runUntil([] { return packOn(items()) != nullptr; }, 6));
    seconds(0.5f);
    key(KeyCodes::BACK);
    ASSERT_NE(result(), nullptr);
    seconds(1);
    EXPECT_EQ(packOn(items()), nullptr);
}

}  // namespace
