// The purchase pop-up: what a purchase takes and adds, the gold pack when the gold is short, and
// the pop-up opened by the time-item pack away from the shop.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/PackKinds.h"
#include "game/screens/shop/PopScene.h"
#include "game/units/GoldCounterLayer.h"
#include "tests/game/screens/shop/ShopFixture.h"

namespace {

// Adds to the shop fixture a way to open one good's pop-up and searches for the pack or purchase
// lying on a given node.
class PopSceneTest : public ShopFixture {
  protected:
    // The shop with the pop-up of one of its goods open and slid in.
    PopScene* openInShop(int row, int column) {
        // Kept in the member because the tests go on to look at the shop's counter, dimmer and
        // purchase after the pop-up is open.
        shop = openShop();
        tap(shop->getCell(row, column));
        advance(0.5f);
        return shop->getPurchase();
    }
    // Looks at direct children only and returns the first pack, or null. A pack found this way
    // therefore lies on that very parent, not somewhere deeper.
    static Package_pop* packOn(const ke::Node* parent) {
        for (ke::Node* child : parent->getChildren())
            if (auto* pack = dynamic_cast<Package_pop*>(child)) return pack;
        return nullptr;
    }
    static PopScene* purchaseOn(const ke::Node* parent) {
        for (ke::Node* child : parent->getChildren())
            if (auto* pop = dynamic_cast<PopScene*>(child)) return pop;
        return nullptr;
    }

    // Belongs to the scene and is replaced by every openInShop. A loop that removes its shop must
    // open the next one before using this again.
    ShopLayer* shop = nullptr;
};

// The gold is set to exactly the price, so the purchase must succeed at equality and leave 0. The
// test with 1999 gold covers the other side of that edge.
TEST_F(PopSceneTest, AGoldGoodCostsItsPriceAndAddsOne) {
    struct Case {
        int row, column;
        const char* key;
        int price, dataPointGood;
    };
    // The reported good isn't always the pop-up's kind: the two chips are reported as 10 and 11,
    // though ShopLayerTest finds their pop-ups under kinds 6 and 7.
    const Case goods[] = {{1, 0, "prop4", 2000, 4},  {1, 1, "prop1", 600, 1}, {1, 2, "chip1", 1200, 10},
                          {2, 0, "chip2", 1200, 11}, {2, 1, "prop2", 600, 2}, {2, 2, "prop3", 600, 3}};
    for (const Case& good : goods) {
        SCOPED_TRACE(good.key);
        setMoney(good.price);
        const int owned = 3;
        // Stored before the shop opens, because the pop-up shows the owned count as soon as it is
        // there.
        ke::UserDefault::getInstance()->setIntegerForKey(good.key, owned);
        // Drops the calls of the goods before, so the data points compared below belong to this
        // round alone.
        host.calls.clear();
        PopScene* pop = openInShop(good.row, good.column);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getOwnedLabel()->getString(), "3");

        press(KeyCodes::DPAD_CENTER);
        EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
        EXPECT_EQ(storedInt("money"), 0);
        EXPECT_EQ(storedInt(good.key), owned + 1);
        EXPECT_EQ(pop->getOwnedLabel()->getString(), std::to_string(owned + 1));
        const ke::Label* label = pop->getOwnedLabel();
        // The unit stands 5 points behind the number's right edge. It is measured after the
        // purchase, when the number has been set anew and may have another width.
        EXPECT_FLOAT_EQ(pop->getOwnedUnit()->getPositionX(),
                        label->getPositionX() + label->getContentSize().width + 5);
        EXPECT_EQ(host.dataPoints(), (std::vector<std::vector<int>>{{9026, good.dataPointGood, 1}}));
        EXPECT_EQ(shop->getGoldCounter()->getNumber(), 0);

        // The gold is refilled so that only the closing can stop the second purchase; with 0 gold
        // the price would have stopped it anyway.
        setMoney(good.price);
        tap(pop->getBuyButton());
        EXPECT_EQ(storedInt(good.key), owned + 1) << "the closing pop-up buys nothing more";
        advance(0.45f);
        EXPECT_EQ(shop->getPurchase(), nullptr);
        EXPECT_FALSE(shop->getDimmer()->isVisible());
        // The next round opens a new shop, and the old one would otherwise still lie in the scene
        // and take touches and keys.
        shop->removeFromParent();
    }
}

TEST_F(PopSceneTest, ABundleIsGrantedWithoutGold) {
    struct Case {
        int row, column;
        const char* key;
        int before, after;
        std::vector<std::vector<int>> dataPoints;
    };
    // The bundles differ in size: 2 + 5 = 7, 10 + 40 = 50 and 0 + 1 = 1. Each reports two points
    // in a fixed order, first one of its own and then the 9026 point that gold purchases send as
    // well.
    const Case bundles[] = {{0, 0, "prop5", 2, 7, {{9022, -1, 1}, {9026, 5, 1}}},
                            {0, 2, "prop8", 10, 50, {{9024, -1, 1}, {9026, 8, 1}}},
                            {0, 1, "prop9", 0, 1, {{9023, -1, 1}, {9026, 9, 1}}}};
    for (const Case& bundle : bundles) {
        SCOPED_TRACE(bundle.key);
        setMoney(0);
        ke::UserDefault::getInstance()->setIntegerForKey(bundle.key, bundle.before);
        host.calls.clear();
        PopScene* pop = openInShop(bundle.row, bundle.column);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getOwnedLabel()->getString(), std::to_string(bundle.before));

        tap(pop->getBuyButton());
        EXPECT_EQ(storedInt(bundle.key), bundle.after);
        EXPECT_EQ(pop->getOwnedLabel()->getString(), std::to_string(bundle.after));
        EXPECT_EQ(host.dataPoints(), bundle.dataPoints);
        EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
        // The bundle costs nothing, so gold can't hold back this second tap; the pop-up itself has
        // to refuse it.
        tap(pop->getBuyButton());
        EXPECT_EQ(storedInt(bundle.key), bundle.after) << "one grant per pop-up";
        advance(0.45f);
        // Only addresses are compared here, so the closed pop-up itself is never read.
        EXPECT_FALSE(isChildOf(pop, shop));
        shop->removeFromParent();
    }
}

// One gold piece short of 2000, so OK opens the gold pack instead of buying. The pack adds 10000,
// giving 11999, and the purchase then leaves 9999. The pop-up must survive all this, as its button
// completes the purchase.
TEST_F(PopSceneTest, ShortOfGoldTheGoldPackOpensAndAfterItsGrantTheSameButtonBuys) {
    setMoney(1999);
    const int timeItems = 2;
    ke::UserDefault::getInstance()->setIntegerForKey("prop4", timeItems);
    PopScene* pop = openInShop(1, 0);
    ASSERT_NE(pop, nullptr);
    press(KeyCodes::DPAD_CENTER);
    // The pack lies on the pop-up and not on the shop, which is why the purchase is still there
    // once the pack has gone.
    Package_pop* pack = packOn(pop);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getKind(), PackKinds::GOLD);
    EXPECT_TRUE(pack->hasOpenerMark(PACK_FROM_SHOP_PURCHASE));
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1999);
    EXPECT_EQ(storedInt("prop4"), timeItems);
    EXPECT_FALSE(pop->isClosing());

    // Lets the pack arrive before the next OK, which is meant for the pack and not for the
    // purchase beneath it.
    advance(0.5f);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 11999);
    // Long enough for the pack to leave and for the shop's counter to show the new gold.
    advance(1.0f);
    EXPECT_EQ(shop->getGoldCounter()->getNumber(), 11999);
    EXPECT_EQ(packOn(pop), nullptr);
    EXPECT_TRUE(isChildOf(pop, shop)) << "the purchase waited beneath the pack";

    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 9999);
    EXPECT_EQ(storedInt("prop4"), timeItems + 1);
}

// Each way runs against a freshly opened pop-up and has to end the same: closing at once, gone
// after 0.45 seconds, the dimmer off and nothing bought.
TEST_F(PopSceneTest, BackTheCrossOrTheRemoteOnTheCrossCloseThePopUpAndLeaveTheShopOpen) {
    const struct {
        const char* way;
        std::function<void(PopScene*)> close;
    } ways[] = {
        {"Back", [this](PopScene*) { press(KeyCodes::BACK); }},
        {"a tap on the cross", [this](PopScene* pop) { tap(pop->getCloseButton()); }},
        {"Right and OK",
         [this](PopScene* pop) {
             press(KeyCodes::RIGHT);
             EXPECT_EQ(pop->getFocus(), PopScene::GUANBI_ANNIU);
             // The button is placed within its parent, so the frame is compared with the parent's
             // position.
             EXPECT_EQ(pop->getFocusFrame()->getPosition(),
                       pop->getCloseButton()->getParent()->getPosition());
             press(KeyCodes::ENTER);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        PopScene* pop = openInShop(0, 1);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getFocus(), PopScene::GOUMAI_ANNIU);
        way.close(pop);
        EXPECT_TRUE(pop->isClosing());
        // Back in the shop itself would ask for a map, so an empty list shows that the pop-up kept
        // the key to itself.
        EXPECT_TRUE(mapRequests().empty());
        advance(0.45f);
        EXPECT_EQ(shop->getPurchase(), nullptr);
        EXPECT_FALSE(shop->getDimmer()->isVisible());
        // -1 is the default for a missing key: prop9 has never been written at all.
        EXPECT_EQ(storedInt("prop9"), -1) << "closing buys nothing";
    }
}

// No shop is involved here: the pack stands on the bare scene and opens the purchase on itself.
// Buying closes only the purchase, and the pack remains open behind it.
TEST_F(PopSceneTest, TheTimeItemPackSellsItsItemThroughThePopUpAndStaysOpen) {
    ke::UserDefault::getInstance()->setIntegerForKey("prop4", 0);
    setMoney(2000);
    // The count is kept in memory as well as in the key-value store, so both start from 0.
    Userdata::sharedUserdata()->prop[4] = 0;
    Package_pop* pack = Package_pop::open(scene(), PackKinds::ADD_TIME, 0, nullptr, nullptr);
    advance(0.5f);
    press(KeyCodes::DPAD_CENTER);
    PopScene* pop = purchaseOn(pack);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getKind(), 4);
    EXPECT_EQ(pop->getPrice(), 2000);
    advance(0.5f);

    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(storedInt("prop4"), 1);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
    advance(0.45f);
    EXPECT_EQ(purchaseOn(pack), nullptr);
    EXPECT_TRUE(isChildOf(pack, scene())) << "the pack waits for its second confirm";
    EXPECT_FALSE(pack->isClosing());
}

// Kinds 4, 7 and 9 open with their prices, the last being a bundle that costs nothing. 0 and 10
// lie just outside the kinds, and x is no number.
TEST_F(PopSceneTest, ThePurchasePopUpIsFoundByItsKind) {
    struct Case {
        const char* request;
        int kind, price;  // kind 0: no pop-up
    };
    const Case cases[] = {{"purchase:4", 4, 2000}, {"purchase:7", 7, 1200}, {"purchase:9", 9, 0},
                          {"purchase:0", 0, 0},    {"purchase:10", 0, 0},   {"purchase:x", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::optional<PurchaseRequest> request = requestFrom<PurchaseRequest>(c.request);
        // A request that can't be read and one that opens no pop-up both end as null, so the cases
        // don't depend on which step refuses.
        auto* pop = request ? dynamic_cast<PopScene*>(ScreenFlow::open(*request, scene(), 10)) : nullptr;
        ASSERT_EQ(pop != nullptr, c.kind != 0);
        if (!pop) continue;
        EXPECT_EQ(pop->getKind(), c.kind);
        EXPECT_EQ(pop->getPrice(), c.price);
        pop->removeFromParent();
    }
}

}  // namespace
