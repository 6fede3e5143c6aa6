// The card draw on the shipped pictures: paying, dealing, taking, drawing again and leaving, by
// touch handlers and by the remote's keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/draw/CardDrawRegistration.h"
#include "game/screens/draw/CardLayer.h"
#include "game/screens/draw/CardPrize.h"
#include "game/screens/draw/CardSheet.h"
#include "game/screens/map/LevelMapRegistration.h"
#include "game/support/SceneTest.h"
#include "game/units/GoldCounterLayer.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

namespace {

// Runs the card draw on the test scene, with the map's factory replaced by one that notes the
// request and returns an empty scene. Leaving the screen can so be checked by the text in
// `requests` without building the real map.
class CardLayerTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploadCount = std::make_unique<UploadCount>(host);
        CardDrawRegistration::registerScreen();
        // The factory stays registered on its own, so it reaches the list through a static pointer
        // instead of capturing the fixture, and does nothing with it when it is null.
        mapRequests = &requests;
        ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
            if (mapRequests) mapRequests->push_back(request.encode());
            return ke::Scene::create();
        });
    }
    void TearDown() override {
        // The real map again for whatever runs next in this process.
        LevelMapRegistration::registerScreen();
        // `requests` dies with the fixture, so the static pointer must not keep its address.
        mapRequests = nullptr;
        uploadCount.reset();
        SceneTest::TearDown();
    }

    // The running scene holds the layer, so a test that leaves the screen and still wants to read
    // it must retain it. Building also seeds the random generator and uploads once, which later
    // seeds and upload counts have to allow for.
    CardLayer* open(int money) {
        // Field and key: every upload reads the save back from the store first.
        Userdata::sharedUserdata()->money = money;
        ke::UserDefault::getInstance()->setIntegerForKey("money", money);
        CardLayer* layer = CardLayer::create();
        // After a way out to the map the map's scene runs; a new screen goes on whatever runs.
        ke::Director::getInstance()->getRunningScene()->addChild(layer);
        frame();
        return layer;
    }
    // Seeds the generator so that the next number drawn satisfies `wanted`.
    static void seedNextNumber(const std::function<bool(int)>& wanted) {
        // Tries seeds 1, 2, 3 and so on, and would not end if no number satisfied `wanted`. Call
        // it after open(), which seeds the generator itself, and directly before the draw, since
        // any number taken in between would use up the chosen one.
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if (!wanted(static_cast<int>(lrand48() % CardPrize::NUMBERS))) continue;
            // The trial used up the number, so the same seed is set again to make it the next one.
            srand48(seed);
            return;
        }
    }
    // Asks the prize table instead of repeating here which numbers mean gold.
    static bool isGold(int number) { return CardPrize::of(number, false).kind == CardPrize::Kind::Gold; }
    // Null when no pack is open; one that is closing does not count.
    static Package_pop* packOn(CardLayer* layer) {
        for (ke::Node* child : layer->getChildren())
            if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing()) return pack;
        return nullptr;
    }
    // Looks at the parent, since hiding it hides the button whatever the button's own flag says.
    static bool shown(ke::MenuItemImage* button) { return button->getParent()->isVisible(); }
    // The default of -1 tells a key that was never written from a stored 0.
    static int storedMoney() { return ke::UserDefault::getInstance()->getIntegerForKey("money", -1); }
    int uploads() const { return uploadCount->uploads(); }

    // Declared before `uploadCount`, which is made from it, and so destroyed after it.
    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploadCount;
    std::vector<std::string> requests;
    static std::vector<std::string>* mapRequests;
};

std::vector<std::string>* CardLayerTest::mapRequests = nullptr;

TEST_F(CardLayerTest, BuildingFocusesTheSingleDrawAndUploads) {
    CardLayer* layer = open(4321);
    EXPECT_EQ(layer->getFocus(), CardLayer::DANCHOU_ANNIU);
    EXPECT_EQ(layer->getGoldCounter()->getNumber(), 4321);
    // This one upload from building is the base for the counts in the tests below.
    EXPECT_EQ(uploads(), 1);
    EXPECT_FALSE(shown(layer->getTakeButton()));
    EXPECT_FALSE(shown(layer->getAgainButton()));
    EXPECT_FALSE(layer->getDimmer()->isVisible());
}

// The deal is seeded from the engine's clock, the one tests and replays set, never from the system's.
TEST_F(CardLayerTest, TheDealIsSeededFromTheEnginesClock) {
    // Builds a fresh screen at the given time and returns the raw number drawn next, which depends
    // only on the seed that the screen set.
    auto firstDrawAt = [this](int64_t now) {
        ke::Clock::setFixed(now);
        open(0);
        return lrand48();
    };
    // The same second must give the same number again, and a different second another one.
    const long first = firstDrawAt(1'800'000'000);
    EXPECT_EQ(firstDrawAt(1'800'000'000), first);
    EXPECT_NE(firstDrawAt(1'700'000'000), first);
}

TEST_F(CardLayerTest, ExactlyTheSinglePriceDrawsAndLeavesNothing) {
    CardLayer* layer = open(1000);
    layer->Menu_One_button(nullptr);
    // A balance equal to the price is enough: 1000 - 1000 leaves 0, both in the player's data and
    // in the store.
    EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
    EXPECT_EQ(storedMoney(), 0);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_ONE);
    EXPECT_EQ(layer->getFocus(), CardLayer::ANAGIN_ANNIU);
    EXPECT_TRUE(layer->getDimmer()->isVisible());
    for (ke::MenuItemImage* button :
         {layer->getOneCardButton(), layer->getTenCardButton(), layer->getOneButton(), layer->getTenButton()})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(shown(layer->getTakeButton())) << "the buttons wait for the card to land";
    advance(0.5f);
    ASSERT_NE(layer->getCard(0), nullptr);
    EXPECT_FLOAT_EQ(layer->getCard(0)->getScale(), 1.25f) << "the single card lands large";
    EXPECT_EQ(layer->getCard(0)->getOpacity(), 255);
    EXPECT_TRUE(shown(layer->getTakeButton()));
    EXPECT_TRUE(shown(layer->getAgainButton()));
    // The one upload is the one from building the screen.
    EXPECT_EQ(uploads(), 1) << "a single card uploads nothing until it is taken";
}

TEST_F(CardLayerTest, TooLittleGoldOpensTheGoldPackAndChangesNothingElse) {
    struct Case {
        int money;
        void (CardLayer::*draw)(ke::Ref*);
    };
    // Each amount is one short of its price: 1000 for a single card, 8100 for a sheet.
    for (const Case& c : {Case{999, &CardLayer::Menu_One_button}, Case{8099, &CardLayer::Menu_Ten_button}}) {
        SCOPED_TRACE(c.money);
        CardLayer* layer = open(c.money);
        (layer->*c.draw)(nullptr);
        Package_pop* pack = packOn(layer);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getKind(), 8);
        EXPECT_TRUE(pack->hasOpenerMark(PACK_FROM_CARD_DRAW));
        EXPECT_EQ(pack->getLocalZOrder(), 10);
        EXPECT_EQ(Userdata::sharedUserdata()->money, c.money);
        EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_NONE);
        EXPECT_EQ(layer->getDealtCount(), 0);
        EXPECT_TRUE(layer->getOneButton()->isEnabled());
        // The next case builds its own screen, so this one must not stay in the scene to take part
        // in it.
        layer->removeFromParent();
    }
}

TEST_F(CardLayerTest, TheGoldPackBoughtHereRollsTheCounterUp) {
    CardLayer* layer = open(999);
    layer->Menu_One_button(nullptr);
    advance(0.5f);
    // Confirms the gold pack, which adds 10000 to the 999 already there.
    press(KeyCodes::ENTER);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 10999);
    EXPECT_EQ(layer->getGoldCounter()->getNumber(), 10999);
    EXPECT_EQ(layer->getFocus(), CardLayer::DANCHOU_ANNIU) << "the pack took the key, not the screen";
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_NONE);
}

TEST_F(CardLayerTest, GoldWonWaitsOnTheTableUntilTaken) {
    CardLayer* layer = open(1500);
    seedNextNumber(isGold);
    layer->Menu_One_button(nullptr);
    advance(0.5f);
    // Two different amounts of 500: the won gold still on the table, and the 1500 - 1000 left in
    // the save. The counter shows only the second until the card is taken.
    EXPECT_EQ(layer->getPendingGold(), 500);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 500);
    EXPECT_EQ(layer->getGoldCounter()->getNumber(), 500);

    layer->Menu_Get(nullptr);
    EXPECT_EQ(layer->getPendingGold(), 0);
    // The 500 left plus the 500 from the table.
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1000);
    EXPECT_EQ(storedMoney(), 1000);
    EXPECT_EQ(layer->getGoldCounter()->getNumber(), 1000);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_NONE);
    EXPECT_EQ(layer->getCard(0), nullptr);
    EXPECT_EQ(layer->getFocus(), CardLayer::DANCHOU_ANNIU);
    EXPECT_FALSE(layer->getDimmer()->isVisible());
    EXPECT_FALSE(shown(layer->getTakeButton()));
    EXPECT_TRUE(layer->getOneButton()->isEnabled());
}

TEST_F(CardLayerTest, PropsAreStoredTheMomentTheCardIsDealt) {
    CardLayer* layer = open(1000);
    // Numbers below 18 are expected to give two of prop 1.
    seedNextNumber([](int number) { return number < 18; });
    const int before = Userdata::sharedUserdata()->prop[1];
    layer->Menu_One_button(nullptr);
    // No time has passed since the tap, so the prop is saved before its card lands, unlike gold,
    // which stays pending.
    EXPECT_EQ(Userdata::sharedUserdata()->prop[1], before + 2);
    EXPECT_EQ(ke::UserDefault::getInstance()->getIntegerForKey("prop1", -1), before + 2);
    EXPECT_EQ(layer->getPendingGold(), 0);
}

TEST_F(CardLayerTest, AgainPaysTheWonGoldBeforeComparingThePrice) {
    // 1000 left after the first card; its 500 make the second one affordable only once paid.
    CardLayer* layer = open(1500);
    seedNextNumber(isGold);
    layer->Menu_One_button(nullptr);
    advance(0.5f);
    ASSERT_EQ(Userdata::sharedUserdata()->money, 500);
    // The second card must not be gold, or its prize would be waiting to help pay for a third.
    seedNextNumber([](int number) { return !isGold(number); });
    layer->Menu_again(nullptr);
    // The 500 left and the 500 won make exactly the price of 1000, so the second card leaves 0.
    // Comparing the price first would have opened the gold pack instead.
    EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_ONE);
    EXPECT_EQ(packOn(layer), nullptr);
    advance(0.5f);
    EXPECT_EQ(layer->getDealtCount(), 1) << "the first card left the table";

    // Nothing is pending now and the balance is 0, so the third draw clears the table and opens
    // the gold pack.
    layer->Menu_again(nullptr);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_NONE) << "too little gold: the draw stays at rest";
    EXPECT_NE(packOn(layer), nullptr);
    EXPECT_EQ(layer->getDealtCount(), 0);
}

TEST_F(CardLayerTest, ASheetDealsNineCardsOneAfterTheOther) {
    CardLayer* layer = open(8100);
    Userdata& save = *Userdata::sharedUserdata();
    // A copy, since `save` refers to the live data that the draw is about to change.
    const std::vector<int> propsBefore(save.prop, save.prop + Userdata::PROP_SLOTS);
    const int chipsBefore = save.chip[1] + save.chip[2];
    layer->Menu_Ten_button(nullptr);
    EXPECT_EQ(save.money, 0);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_SHEET);
    // The first card is dealt by the tap itself; the others follow as time passes.
    EXPECT_EQ(layer->getDealtCount(), 1);
    advance(0.1f);
    EXPECT_LT(layer->getDealtCount(), 9);
    EXPECT_FALSE(shown(layer->getTakeButton()));
    advance(3);
    ASSERT_EQ(layer->getDealtCount(), 9);
    EXPECT_TRUE(shown(layer->getTakeButton()));
    EXPECT_EQ(uploads(), 1 + 9) << "every sheet card uploads the save";

    // What the table shows is what went into the save.
    std::vector<int> props(propsBefore);
    // The expected totals are rebuilt from the numbers of the cards on the table, starting from
    // the stock before the draw, and then compared with the save.
    int gold = 0, chips = chipsBefore, rare = 0;
    // Sheet cards are numbered from 1; position 0 is the single card's.
    for (int position = 1; position <= CardSheet::CARDS; ++position) {
        const CardPrize prize = CardPrize::of(layer->getCardNumber(position), false);
        EXPECT_EQ(layer->isCardRare(position), prize.rare);
        rare += prize.rare;
        if (prize.kind == CardPrize::Kind::Prop) props[prize.slot] += prize.amount;
        if (prize.kind == CardPrize::Kind::Gold) gold += prize.amount;
        if (prize.kind == CardPrize::Kind::CrystalChip || prize.kind == CardPrize::Kind::EnergyChip) ++chips;
        // Heights are measured from card 5 in the middle: cards 1 to 3 lie 160 above it, 4 to 6
        // level with it and 7 to 9 lie 160 below.
        EXPECT_NEAR(layer->getCard(position)->getPositionY() - layer->getCard(5)->getPositionY(),
                    (position <= 3   ? 160
                     : position >= 7 ? -160
                                     : 0),
                    0.01f);
    }
    // This test does not choose the numbers, so a rare card has to be there whatever is dealt.
    EXPECT_GE(rare, 1);
    // All slots are compared, so a prop that landed in the wrong one shows too.
    EXPECT_EQ(std::vector<int>(save.prop, save.prop + Userdata::PROP_SLOTS), props);
    EXPECT_EQ(save.chip[1] + save.chip[2], chips);
    EXPECT_EQ(layer->getPendingGold(), gold);

    layer->Menu_Get(nullptr);
    EXPECT_EQ(layer->getDealtCount(), 0);
    // The sheet took the balance to 0, so the taken gold is all there is.
    EXPECT_EQ(save.money, gold);
    for (int position = 1; position <= CardSheet::CARDS; ++position)
        EXPECT_FALSE(layer->isCardRare(position));
}

TEST_F(CardLayerTest, LeavingPaysTheTableAndReturnsToTheMapOfThePlayMode) {
    struct Case {
        int levelMode;
        const char* request;
    };
    // Mode 1 returns to the last level, 7, and mode 2 to the last upper level, 63. Both are set on
    // each pass, so picking the wrong one shows in the request.
    for (const Case& c : {Case{1, "7:0:0"}, Case{2, "63:0:0"}}) {
        SCOPED_TRACE(c.levelMode);
        requests.clear();
        DataInit::sharedData()->setLastLevel(7);
        DataInit::sharedData()->setLastUpLevel(63);
        CardLayer* layer = open(1000);
        layer->retain();
        // Set after the screen is built, so the way out has to read the mode when leaving.
        Userdata::sharedUserdata()->levelMode = c.levelMode;
        seedNextNumber(isGold);
        layer->Menu_One_button(nullptr);
        advance(0.5f);
        layer->Menu_Close_button(nullptr);
        advance(0.5f);
        // 1000 - 1000 for the draw, plus the 500 on the table paid on leaving.
        EXPECT_EQ(Userdata::sharedUserdata()->money, 500);
        EXPECT_EQ(storedMoney(), 500);
        EXPECT_EQ(requests, std::vector<std::string>{c.request});
        layer->removeFromParent();
        layer->release();
    }
}

TEST_F(CardLayerTest, BackWhileASheetIsDealtKeepsTheDealtPrizesAndPaysTheirGoldOnce) {
    CardLayer* layer = open(8100);
    Userdata::sharedUserdata()->levelMode = 1;
    layer->Menu_Ten_button(nullptr);
    // Long enough for the deal to be under way, too short for all nine cards.
    advance(0.3f);
    const int dealt = layer->getDealtCount();
    ASSERT_LT(dealt, 9);
    // Read before BACK, because leaving pays this gold and empties it.
    const int pending = layer->getPendingGold();
    // The map replaces the test's scene; the layer must outlive it to be looked at.
    layer->retain();
    press(KeyCodes::BACK);
    press(KeyCodes::BACK);
    EXPECT_EQ(requests.size(), 1u) << "one way out";
    // The sheet took the balance to 0, so the money must equal the pending gold exactly; paying
    // again on the second BACK would double any such gold.
    EXPECT_EQ(Userdata::sharedUserdata()->money, pending);
    // Time enough for more cards to come if leaving had not stopped the deal.
    advance(1);
    EXPECT_EQ(layer->getPendingGold(), 0) << "no card is dealt once the screen is left";
    EXPECT_EQ(layer->getDealtCount(), dealt);
    EXPECT_EQ(Userdata::sharedUserdata()->money, pending);
    layer->release();
}

TEST_F(CardLayerTest, TheRemoteMovesAlongARowAndPressesTheFocusedButton) {
    CardLayer* layer = open(1000);
    struct Step {
        int key;
        const char* focus;
    };
    // The row runs from the single draw over the sheet to the cross. UP and DOWN do nothing in it,
    // and LEFT and RIGHT stop at its ends.
    for (const Step& step :
         {Step{KeyCodes::UP, CardLayer::DANCHOU_ANNIU}, Step{KeyCodes::DOWN, CardLayer::DANCHOU_ANNIU},
          Step{KeyCodes::LEFT, CardLayer::DANCHOU_ANNIU}, Step{KeyCodes::RIGHT, CardLayer::SHILIAN_ANNIU},
          Step{KeyCodes::DPAD_RIGHT, CardLayer::GUANBI_ANNIU}, Step{KeyCodes::RIGHT, CardLayer::GUANBI_ANNIU},
          Step{KeyCodes::DPAD_LEFT, CardLayer::SHILIAN_ANNIU},
          Step{KeyCodes::LEFT, CardLayer::DANCHOU_ANNIU}}) {
        press(step.key);
        EXPECT_EQ(layer->getFocus(), step.focus) << "after key " << step.key;
    }
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_ONE) << "one tap on the single draw";
    EXPECT_EQ(Userdata::sharedUserdata()->money, 0);
    advance(0.5f);
    // With the card on the table the focus is on the again button, and RIGHT moves it to the take
    // button.
    press(KeyCodes::RIGHT);
    EXPECT_EQ(layer->getFocus(), CardLayer::YES_ANNIU);
    press(KeyCodes::KEYPAD_ENTER);
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_NONE) << "taken";
    EXPECT_EQ(layer->getFocus(), CardLayer::DANCHOU_ANNIU);
}

TEST_F(CardLayerTest, WhileCardsAreDealtNoFrameShowsAndOnlyBackActs) {
    CardLayer* layer = open(8100);
    // RIGHT moves from the single draw to the sheet, and ENTER starts it.
    press(KeyCodes::RIGHT);
    press(KeyCodes::ENTER);
    ASSERT_EQ(layer->getDrawMode(), CardLayer::MODE_SHEET);
    ASSERT_LT(layer->getDealtCount(), 9);
    EXPECT_TRUE(layer->isDealing());
    EXPECT_FALSE(shown(layer->getAgainButton()));
    EXPECT_FALSE(layer->getFocusFrame()->isVisible()) << "no frame on the hidden again button";
    // Neither key may act now: RIGHT must not move the hidden focus, and ENTER must not press the
    // again button behind it.
    press(KeyCodes::RIGHT);
    press(KeyCodes::ENTER);
    EXPECT_FALSE(layer->getFocusFrame()->isVisible());
    EXPECT_EQ(layer->getFocus(), CardLayer::ANAGIN_ANNIU);

    advance(3);
    ASSERT_TRUE(shown(layer->getAgainButton()));
    EXPECT_FALSE(layer->isDealing());
    EXPECT_EQ(layer->getDrawMode(), CardLayer::MODE_SHEET) << "the OK pressed while dealing did nothing";
    ASSERT_TRUE(layer->getFocusFrame()->isVisible());
    // The parent's position is compared, since the button's own is relative to that parent.
    EXPECT_EQ(layer->getFocusFrame()->getPosition(), layer->getAgainButton()->getParent()->getPosition());
}

TEST_F(CardLayerTest, TheCrossLeavesAsBackDoesAlsoWhileCardsAreDealt) {
    Userdata::sharedUserdata()->levelMode = 1;
    for (bool byRemote : {false, true}) {
        SCOPED_TRACE(byRemote ? "remote" : "touch");
        requests.clear();
        CardLayer* layer = open(1000);
        layer->retain();
        seedNextNumber(isGold);
        if (byRemote) {
            press(KeyCodes::ENTER);
            advance(0.5f);
            // From the again button the first RIGHT reaches the take button and the second the
            // cross.
            press(KeyCodes::RIGHT);
            press(KeyCodes::RIGHT);
            ASSERT_EQ(layer->getFocus(), CardLayer::GUANBI_ANNIU);
            press(KeyCodes::ENTER);
        } else {
            layer->Menu_One_button(nullptr);
            ASSERT_TRUE(layer->isDealing());
            // No time has passed since the draw, so the card is still on its way, yet its 500 must
            // be paid just as for a landed one.
            tap(layer->getCloseButton());
        }
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(Userdata::sharedUserdata()->money, 500) << "the table's gold is paid on the way out";
        advance(0.5f);
        layer->removeFromParent();
        layer->release();
    }
}

TEST_F(CardLayerTest, OpensByNameAndDumpsItsState) {
    ke::Scene* scene = ke::SceneRegistry::getInstance().create("draw:0");
    ASSERT_NE(scene, nullptr);
    // An argument that is not a number is refused with null.
    EXPECT_EQ(ke::SceneRegistry::getInstance().create("draw:x"), nullptr);
    // The dumper is found by the class of the scene really made; the scene is dumped without ever
    // having run, so the values are those it was built with.
    const std::string dump =
        ke::StateDumpRegistry::getInstance().dump(ke::StateDumpRegistry::className(typeid(*scene)), scene);
    EXPECT_NE(dump.find("\"drawMode\":0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"focus\":\"danchou_anniu\""), std::string::npos) << dump;
}

}  // namespace
