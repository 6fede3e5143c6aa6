// The shop on the shipped pictures: what it shows, which pop-up each good opens, how the remote
// moves between the goods, and where closing leads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/host/SceneRegistry.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/shop/PopScene.h"
#include "game/screens/shop/ShopScene.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/GoldCounterLayer.h"
#include "tests/game/screens/shop/ShopFixture.h"

namespace {

using ShopLayerTest = ShopFixture;

// The gold must be set before the shop opens, as its counter is read right after the first frame.
TEST_F(ShopLayerTest, OpensOnTheSavedGoldWithTheFocusOnTheFirstGood) {
    setMoney(123456);
    const int uploadsBefore = uploads->uploads();
    ShopLayer* shop = openShop();
    EXPECT_EQ(shop->getGoldCounter()->getNumber(), 123456);
    EXPECT_STREQ(shop->getFocusName(), "shop_00");
    ASSERT_NE(shop->getFocusFrame(), nullptr);
    EXPECT_EQ(shop->getFocusFrame()->getPosition(), shop->getCell(0, 0)->getPosition());
    // Checking the first and last cells pins the grid's corners: they lie 300 points apart across
    // and 400 down, around the screen's centre.
    EXPECT_EQ(shop->getCell(0, 0)->getPosition(), VisibleRect::center() + ke::Vec2(-150, 170));
    EXPECT_EQ(shop->getCell(2, 2)->getPosition(), VisibleRect::center() + ke::Vec2(150, -230));
    EXPECT_FALSE(shop->getDimmer()->isVisible());
    // Counted as a difference, since uploads may already have happened before the shop was opened.
    EXPECT_EQ(uploads->uploads() - uploadsBefore, 1);
}

// One shop serves all nine goods, so each pop-up must be gone completely before the next can open.
// A purchase or dimmer left behind would show in the following round.
TEST_F(ShopLayerTest, EachGoodOpensItsPurchaseOverTheDimmedShop) {
    struct Case {
        int row, column, kind, price;
    };
    // The top row holds the bundles, which have price 0; the other six cost gold.
    const Case goods[] = {{0, 0, 5, 0},    {0, 1, 9, 0},    {0, 2, 8, 0},   {1, 0, 4, 2000}, {1, 1, 1, 600},
                          {1, 2, 6, 1200}, {2, 0, 7, 1200}, {2, 1, 2, 600}, {2, 2, 3, 600}};
    ShopLayer* shop = openShop();
    for (const Case& good : goods) {
        SCOPED_TRACE(std::to_string(good.row) + "," + std::to_string(good.column));
        tap(shop->getCell(good.row, good.column));
        PopScene* pop = shop->getPurchase();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getKind(), good.kind);
        EXPECT_EQ(pop->getPrice(), good.price);
        EXPECT_EQ(pop->getLocalZOrder(), ShopLayer::POPUP_Z);
        EXPECT_EQ(shop->getChosenRow(), good.row);
        EXPECT_EQ(shop->getChosenColumn(), good.column);
        EXPECT_TRUE(shop->getDimmer()->isVisible());

        advance(0.5f);
        // Taps the very cell that opened the pop-up. Had the shop received it, the purchase could
        // have been replaced by a new one.
        tap(shop->getCell(good.row, good.column));
        EXPECT_EQ(shop->getPurchase(), pop) << "the pop-up takes every tap while it is open";
        press(KeyCodes::BACK);
        advance(0.45f);
        EXPECT_EQ(shop->getPurchase(), nullptr);
        EXPECT_FALSE(shop->getDimmer()->isVisible());
    }
    EXPECT_TRUE(mapRequests().empty()) << "Back closed the pop-ups, never the shop";
}

// Every case starts at the first good of a new shop. An arrow at an edge does nothing: Right,
// Down, Down, Down goes through 01, 11 and 21 and then stays, and Left at the start of a row
// doesn't jump to the row above.
TEST_F(ShopLayerTest, ArrowsMoveWithinTheGridAndStopAtItsEdges) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* focus;
    };
    const int L = KeyCodes::LEFT, R = KeyCodes::RIGHT, U = KeyCodes::UP, D = KeyCodes::DOWN;
    const Case cases[] = {
        {"right to the end of the row", {R, R, R}, "shop_02"},
        {"down to the last row", {R, D, D, D}, "shop_21"},
        {"left back along the last row", {R, R, D, D, L, L, L}, "shop_20"},
        {"up and left stop at the first good", {U, L}, "shop_00"},
        {"up keeps the column", {R, R, D, D, U}, "shop_12"},
        {"the D-pad moves the same way", {KeyCodes::DPAD_RIGHT, KeyCodes::DPAD_DOWN}, "shop_11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopLayer* shop = openShop();
        for (int key : c.keys) press(key);
        EXPECT_STREQ(shop->getFocusName(), c.focus);
        // The name holds the cell: in shop_12 the characters at index 5 and 6 are row 1 and column
        // 2. This way the frame is checked against the same good as the name.
        EXPECT_EQ(shop->getFocusFrame()->getPosition(),
                  shop->getCell(c.focus[5] - '0', c.focus[6] - '0')->getPosition());
        shop->removeFromParent();
    }
}

// The shop keeps listening to arrows while its pop-up is open, but OK and Back go to the pop-up.
// The moved focus shows its effect only after closing, when OK opens kind 1 instead of kind 4.
TEST_F(ShopLayerTest, OkOpensTheFocusedGoodAndArrowsStillMoveTheShopBeneathItsPopUp) {
    ShopLayer* shop = openShop();
    press(KeyCodes::DOWN);
    press(KeyCodes::DPAD_CENTER);
    ASSERT_NE(shop->getPurchase(), nullptr);
    EXPECT_EQ(shop->getPurchase()->getKind(), 4);
    advance(0.5f);

    // The same press also moves the pop-up's own focus to its cross, as PopSceneTest shows.
    press(KeyCodes::RIGHT);
    EXPECT_STREQ(shop->getFocusName(), "shop_11");
    EXPECT_EQ(shop->getPurchase()->getKind(), 4) << "the open pop-up stays what it was";
    press(KeyCodes::BACK);
    advance(0.45f);
    press(KeyCodes::ENTER);
    ASSERT_NE(shop->getPurchase(), nullptr);
    EXPECT_EQ(shop->getPurchase()->getKind(), 1);
}

// A return level above 0 leads back to that level's preparation, the 1 in the middle of the
// request. With 0 the shop goes to the map at the last level of the current set, here 7 or 55. A
// mode that is neither 1 nor 2 keeps the shop open in both cases.
TEST_F(ShopLayerTest, ClosingLeadsToTheMapOfThePlayModeOrBackToThePreparation) {
    struct Case {
        const char* name;
        int returnLevel, mode;
        const char* map;  // null: the shop stays
    };
    const Case cases[] = {
        {"from the preparation of level 12", 12, 1, "12:1:0"},
        {"from the preparation of a set-2 level", 63, 2, "63:1:0"},
        {"from the map in set 1", 0, 1, "7:0:0"},
        {"from the map in set 2", 0, 2, "55:0:0"},
        {"no play mode", 0, 3, nullptr},
        {"no play mode, from a preparation", 12, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs a scene of its own, so the director is cleared of the one the case before
        // left running.
        ke::Director::getInstance()->reset();
        mapRequests().clear();
        // Two different last levels are stored, so the request shows which set's value was used.
        DataInit::sharedData()->updateLastLevel(7);
        DataInit::sharedData()->updateLastUpLevel(55);
        Userdata* save = Userdata::sharedUserdata();
        save->levelMode = c.mode;
        // Cleared so that the value found after opening must have come from the request and not
        // from the case before.
        save->returnLevel = 0;
        ke::Scene* shopScene = ScreenFlow::create(ShopRequest{c.returnLevel});
        ASSERT_NE(shopScene, nullptr);
        ke::Director::getInstance()->runWithScene(shopScene);
        frame();

        press(KeyCodes::BACK);
        press(KeyCodes::BACK);
        EXPECT_EQ(save->returnLevel, c.returnLevel);
        if (c.map) {
            EXPECT_EQ(mapRequests(), std::vector<std::string>{c.map})
                << "one map, however often Back is pressed";
            // The new scene takes over only after a while, so the running scene is compared once
            // that time has passed.
            advance(0.4f);
            EXPECT_NE(ke::Director::getInstance()->getRunningScene(), shopScene);
        } else {
            EXPECT_TRUE(mapRequests().empty());
            EXPECT_EQ(ke::Director::getInstance()->getRunningScene(), shopScene);
        }
    }
}

// Accepted are -1 to 100, where -1 is taken as 0, no level to return to. One step beyond either
// end is refused, and so is a number followed by other characters. For refused requests the return
// level in the table isn't used.
TEST_F(ShopLayerTest, TheShopIsFoundByItsOrigin) {
    struct Case {
        const char* request;
        bool made;
        int returnLevel;
    };
    const Case cases[] = {{"shop", true, 0},     {"shop:0", true, 0},     {"shop:12", true, 12},
                          {"shop:-1", true, 0},  {"shop:100", true, 100}, {"shop:101", false, 0},
                          {"shop:-2", false, 0}, {"shop:12x", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        auto* made = dynamic_cast<ShopScene*>(ke::SceneRegistry::getInstance().create(c.request));
        ASSERT_EQ(made != nullptr, c.made);
        if (made) {
            EXPECT_EQ(made->getShop()->getReturnLevel(), c.returnLevel);
        }
    }
}

TEST_F(ShopLayerTest, TheClosingTutorialStepReplacesTheOverlayAfterASecond) {
    DataInit* registry = DataInit::sharedData();
    // The tutorial has to stand at this step before the shop opens, since the shop then starts the
    // change to the next step by itself.
    registry->updateGuide(true);
    registry->updateGuideGate(true);
    registry->setGuideStep(GUIDE_MORE_ITEM);
    ShopLayer* shop = openShop();
    shop->addChild(ke::Node::create(), 99, 98);
    shop->addChild(ke::Node::create(), 99, 99);
    advance(0.9f);
    EXPECT_NE(shop->getChildByTag(99), nullptr);
    // Remembered because the tag alone can't tell the old overlay from the guide that replaces it.
    ke::Node* old = shop->getChildByTag(99);
    // 0.9 seconds were still too early; with these 0.2 the total is 1.1, just past the second.
    advance(0.2f);
    EXPECT_EQ(shop->getChildByTag(98), nullptr);
    auto* guide = dynamic_cast<GuideLayer*>(shop->getChildByTag(99));
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(static_cast<ke::Node*>(guide), old);
    EXPECT_EQ(registry->getGuideStep(), GUIDE_SHOP_CLOSE);
    EXPECT_EQ(guide->getKeyMode(), 2);

    // Only the close button's place is open to a finger, and the button stands there.
    mapRequests().clear();
    // Without a play mode the close button would leave the shop open and no request would arrive.
    Userdata::sharedUserdata()->levelMode = 1;
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // The view takes touches in pixels, while the button's place, 50 points in from the right edge
    // and 360 above the middle, is given in scene points.
    const ke::Vec2 close = view->pointToPixel(VisibleRect::right() + ke::Vec2(-50, 360));
    view->handleTouchBegin(0, close.x, close.y);
    frame();
    view->handleTouchEnd(0, close.x, close.y);
    frame();
    EXPECT_EQ(mapRequests().size(), 1u) << "the close button does what Back does";
}

}  // namespace
