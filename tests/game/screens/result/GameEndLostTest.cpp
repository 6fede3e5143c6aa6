// The result screen of a lost level over a real battle: the revival, the shop, the strengthen screen, the
// retry and the way back to the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/BattlePackOpener.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/result/GameEnd.h"
#include "tests/game/screens/result/GameEndFixture.h"

namespace {

// Looks through direct children only, so the caller picks the parent the pack should hang on: the
// result screen or the battle's item manager.
Package_pop* packOn(const ke::Node* parent) {
    for (ke::Node* child : parent->getChildren()) {
        if (auto* pack = dynamic_cast<Package_pop*>(child)) return pack;
    }
    return nullptr;
}

class GameEndLost : public GameEndFixture {
  protected:
    // Reads the save anew on each call, so a value kept from before a key press can be compared
    // with a later call.
    static int stones() { return Userdata::sharedUserdata()->prop[9]; }
};

TEST_F(GameEndLost, OffersTheRevivalFirstAndWalksItsPanelsUpAndDown) {
    finish(3, GAME_END_LOST);
    EXPECT_EQ(resultPoints(), (std::vector<std::vector<int>>{{9004, 0, 3}}));
    EXPECT_EQ(result()->getStoneLabel()->getString(), std::to_string(stones()));
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(3), 5) << "a loss stores nothing";
    arrive();
    struct Step {
        int key;
        const char* focus;
    };
    // Each step starts from the focus the last one left. UP on the top button and DOWN on the
    // bottom one stay put, LEFT changes nothing, and the DPAD codes walk the same way as the plain
    // ones.
    const Step steps[] = {
        {KeyCodes::UP, GameEnd::BTN_REVIVAL},         {KeyCodes::DOWN, GameEnd::BTN_SHOP},
        {KeyCodes::DPAD_DOWN, GameEnd::BTN_STRENGEN}, {KeyCodes::DOWN, GameEnd::END_RESTART},
        {KeyCodes::DOWN, GameEnd::END_BACK},          {KeyCodes::DOWN, GameEnd::END_BACK},
        {KeyCodes::LEFT, GameEnd::END_BACK},          {KeyCodes::DPAD_UP, GameEnd::END_RESTART},
    };
    EXPECT_STREQ(result()->getFocusName(), GameEnd::BTN_REVIVAL);
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_STREQ(result()->getFocusName(), step.focus) << "after key " << step.key;
    }
}

TEST_F(GameEndLost, LosingTheFirstSetsLastLevelStaysToOfferTheRevival) {
    finish(50, GAME_END_LOST);
    arrive();
    // Leaving for another screen would have noted a request by now, so an empty list shows that
    // the result screen stayed.
    EXPECT_TRUE(requests().empty());
    EXPECT_STREQ(result()->getFocusName(), GameEnd::BTN_REVIVAL);
}

TEST_F(GameEndLost, ARevivalSpendsAStoneAndTheBattleGoesOnWithoutTheScreen) {
    finish(3, GAME_END_LOST);
    const int before = stones();
    arrive();
    // ENTER presses the focused button, and the revival has the focus when the screen arrives.
    key(KeyCodes::ENTER);
    frames(1);
    EXPECT_EQ(stones(), before - 1);
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(items()->getAwaitedScreen(), "");
    EXPECT_EQ(items()->getCrystalHp(), items()->getMaxCrystalHp());
    EXPECT_EQ(resultPoints().back(), (std::vector<int>{9008, 9, 1}));
    const std::string clock = items()->getClock().text();
    // A little over a second, so that a clock counting whole seconds has to show another text.
    seconds(1.1f);
    EXPECT_NE(items()->getClock().text(), clock) << "the clock runs again";
}

TEST_F(GameEndLost, WithoutStonesTheRevivalPackOpensAndItsStoneIsCounted) {
    finish(3, GAME_END_LOST);
    // Taking away the whole stock leaves 0 stones, which makes the revival button open the pack
    // instead of reviving. The test stops here if the stones can't be spent.
    ASSERT_TRUE(Userdata::sharedUserdata()->updateStone(-stones()));
    arrive();
    tap(result()->getButton(GameEnd::BTN_REVIVAL));
    Package_pop* pack = packOn(result());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getKind(), PackKinds::REVIVAL);
    EXPECT_EQ(pack->getLocalZOrder(), GameEnd::PACK_Z);
    EXPECT_EQ(DataInit::sharedData()->getOfferOrigin(), OFFER_FROM_RESULT);
    EXPECT_EQ(stones(), 0);

    seconds(0.5f);
    // This key goes to the pack, not to the result screen below it. It brings the stock from 0 to
    // 1 but does not revive, so the battle still awaits the result screen.
    key(KeyCodes::ENTER);
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(result()->getStoneLabel()->getString(), "1");
    EXPECT_EQ(items()->getAwaitedScreen(), "result:1") << "the player revives from the screen";
}

// A button of the lost screen and the text of the request it must lead to.
struct LostButton {
    const char* name;
    const char* request;
};

class GameEndLostButtons : public GameEndFixture, public testing::WithParamInterface<LostButton> {};

TEST_P(GameEndLostButtons, LeadToTheirScreens) {
    finish(9, GAME_END_LOST);
    arrive();
    tap(result()->getButton(GetParam().name));
    // The whole list is compared, so a tap that asked for a second screen would fail as well.
    EXPECT_EQ(requests(), std::vector<std::string>{GetParam().request});
}

// The button's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores. Retry and back both ask for the map of level 9 and differ only
// in the middle number, 1 against 0.
INSTANTIATE_TEST_SUITE_P(Buttons, GameEndLostButtons,
                         testing::Values(LostButton{GameEnd::BTN_SHOP, "shop:-1"},
                                         LostButton{GameEnd::END_RESTART, "map:9:1:1"},
                                         LostButton{GameEnd::BTN_STRENGEN, "strengthen:-1"},
                                         LostButton{GameEnd::END_BACK, "map:9:0:1"}),
                         [](const testing::TestParamInfo<LostButton>& info) { return info.param.name; });

TEST_F(GameEndLost, ADeclinedDefeatOfferLeavesInsteadOfHangingUnderTheScreen) {
    // Registered before the battle starts, so that the offer made on defeat finds its factory. The
    // cast is unchecked and relies on the parent being the battle's ItemManager.
    ScreenFlow::addPopup<PackRequest>([](const PackRequest& request, ke::Node& parent) {
        return BattlePackOpener::create(*static_cast<ItemManager*>(&parent), request.kind);
    });
    start(3);
    // Taking off all the health the crystal has left loses the battle by itself, without
    // endBattle, so the offer comes up as part of the defeat.
    items()->reduceCrystalHp(items()->getCrystalHp());
    ASSERT_TRUE(runUntil([] { return packOn(items()) != nullptr; }, 6));
    seconds(0.5f);
    // BACK declines the offer. The result screen must be there after the key's single frame, while
    // the pack gets another second to go away.
    key(KeyCodes::BACK);
    ASSERT_NE(result(), nullptr);
    seconds(1);
    EXPECT_EQ(packOn(items()), nullptr);
}

}  // namespace
