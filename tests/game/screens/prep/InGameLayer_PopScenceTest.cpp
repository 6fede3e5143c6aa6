// The preparation pop-up over a stand-in for the level map: stamina and the start of the battle,
// reserving props from stock or with gold and giving them back, the countdown, and the remote's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/battle/GameScene.h"
#include "game/data/DataInit.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/units/GoldCounterLayer.h"
#include "tests/game/screens/prep/PreparationFixture.h"

namespace {

using Pop = InGameLayer_PopScence;

// Adds the two signs of a started battle: the running scene, and the data point sent for the
// level.
class Preparation : public PreparationFixture {
  protected:
    bool battleStarted() const {
        ke::Scene* running = ke::Director::getInstance()->getRunningScene();
        // typeid on the dereferenced pointer gives the scene's real class and matches GameScene
        // exactly, not a class derived from it. The null test has to come first.
        return running && typeid(*running) == typeid(GameScene);
    }
    // A point counts only if it is exactly the three numbers code, -1 and level; any extra or
    // different value makes it another point.
    bool sent(int code, int level) const {
        for (const std::vector<int>& point : host.dataPoints())
            if (point == std::vector<int>{code, -1, level}) return true;
        return false;
    }
};

// A node's box in world space: its own rectangle carried through its transforms.
ke::Rect worldBox(const ke::Node* node) {
    // Two opposite corners describe the box, which is exact for nodes that are moved or scaled but
    // not rotated.
    const ke::Size size = node->getContentSize();
    const ke::Vec2 low = node->convertToWorldSpace(ke::Vec2(0, 0));
    const ke::Vec2 high = node->convertToWorldSpace(ke::Vec2(size.width, size.height));
    // A mirrored node swaps its corners, so the smaller values become the origin and the size is
    // taken without its sign.
    return ke::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                    std::abs(high.y - low.y));
}

// The pop-up's own button boxes serve as the limit, with half a point allowed for rounding, so the
// test holds wherever the buttons are placed.
TEST_F(Preparation, TheAddButtonsRingsStayOnTheirButtonsClearOfTheStaminaAndTheGold) {
    setSave(12, 0);
    commitSave();
    Pop* pop = open(2);
    ASSERT_NE(pop, nullptr);
    for (const char* name : {Pop::FOCUS_ADD_STAMINA, Pop::FOCUS_ADD_GOLD}) {
        const ke::Node* button = pop->getButton(name);
        const ke::Rect own = worldBox(button);
        int rings = 0;
        for (const ke::Node* child : button->getChildren()) {
            if (!dynamic_cast<const ke::Sprite*>(child) || child->getLocalZOrder() >= 0) continue;  // behind
            ++rings;
            const ke::Rect ring = worldBox(child);
            EXPECT_TRUE(ring.getMinX() >= own.getMinX() - 0.5f && ring.getMaxX() <= own.getMaxX() + 0.5f &&
                        ring.getMinY() >= own.getMinY() - 0.5f && ring.getMaxY() <= own.getMaxY() + 0.5f)
                << name << "'s ring " << ring.getMinX() << ".." << ring.getMaxX() << " spreads past its button "
                << own.getMinX() << ".." << own.getMaxX();
        }
        // Without this count the test would also pass if no ring were found and nothing had been
        // compared.
        EXPECT_EQ(rings, 1) << name;
    }
}

// A start costs 5 stamina unless a free start or unlimited stamina pays for it. The regeneration
// clock restarts only if paying leaves less than the full 30: 32 - 5 = 27 and 30 - 5 = 25 restart
// it, 40 - 5 = 35 does not.
TEST_F(Preparation, ConfirmSpendsStaminaOrAFreeStartAndStartsTheBattle) {
    struct Case {
        const char* what;
        int stamina;
        int freeStarts;
        bool unlimited;
        int staminaAfter;
        int freeStartsAfter;
        bool clockRestarted;
    } cases[] = {
        {"regeneration starts below full", 32, 0, false, 27, 0, true},
        {"far above full the clock stays", 40, 0, false, 35, 0, false},
        {"exactly full", 30, 0, false, 25, 0, true},
        {"a free start costs no stamina", 10, 1, false, 10, 0, false},
        {"a free start even on empty stamina", 0, 2, false, 0, 1, false},
        {"unlimited stamina", 0, 0, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp once, so each case first takes that down and
        // builds a fresh game; the framework's own TearDown then ends the last case.
        TearDown();
        SetUp();
        setSave(c.stamina, 1000);
        Userdata* save = Userdata::sharedUserdata();
        save->infinitePhysical = c.unlimited;
        // Set 100 s back, so that a restarted clock can be told from an untouched one. That is
        // under the 180 s a point takes to grow, so opening the pop-up adds nothing to the case's
        // stamina.
        const int agoBefore = save->agoTime = static_cast<int>(ke::Clock::now()) - 100;
        commitSave();
        Pop* pop = open(12);
        ASSERT_NE(pop, nullptr);
        // Free starts come from a gift pack granted while the pop-up is up: a load of the save forgets them.
        save->freeStartTimes = c.freeStarts;
        // Time moves on while the pop-up is open: a restart must take the moment of the press, now
        // 120 s after agoBefore, and not the moment of opening.
        ke::Clock::setFixed(ke::Clock::now() + 20);
        pop->yesButton(nullptr);
        pop->yesButton(nullptr);  // a second press before the battle is up costs nothing more

        EXPECT_EQ(save->prop[8], c.staminaAfter);
        // Only stamina that was really spent is looked up in the stored save.
        if (c.staminaAfter != c.stamina) {
            EXPECT_EQ(stored("prop8"), c.staminaAfter);
        }
        EXPECT_EQ(stored("physical_number_of_times"), c.freeStartsAfter);
        // Both outcomes are exact times, so a clock moved by even a second where it should stay
        // would show.
        EXPECT_EQ(save->agoTime, c.clockRestarted ? ke::Clock::now() : agoBefore);
        EXPECT_EQ(pack(), nullptr);
        EXPECT_EQ(DataInit::sharedData()->getGameLevel(), 12);
        advance(0.5f);
        EXPECT_TRUE(battleStarted());
    }
    EXPECT_TRUE(sent(9000, 12));
}

// One point short: 4 against the 5 that a start costs. The press must spend nothing, report
// nothing and leave the pop-up in place under the pack.
TEST_F(Preparation, ShortStaminaOpensTheStaminaPackAndStays) {
    setSave(4, 1000);
    Pop* pop = open(3);
    ASSERT_NE(pop, nullptr);
    pop->yesButton(nullptr);
    frame();
    ASSERT_NE(pack(), nullptr);
    EXPECT_EQ(pack()->getKind(), Pop::STAMINA_PACK);
    EXPECT_EQ(Userdata::sharedUserdata()->prop[8], 4);
    EXPECT_FALSE(pop->hasStarted());
    EXPECT_FALSE(sent(9000, 3));
    // Twice the half second in which a successful start brings up the battle.
    advance(1.0f);
    EXPECT_FALSE(battleStarted());
    EXPECT_EQ(popup(), pop);
}

// Level 63 is reported as 63 - 50 = 13 with code 9001 in place of 9000. The reserved props reach
// the battle as flags in DataInit, and the two props that were not chosen must stay off.
TEST_F(Preparation, TheBattleGetsTheReservedPropsAndASetTwoLevelIsReportedInItsSet) {
    setSave(30, 5000, 1, 0, 0, 0);
    Pop* pop = open(63);
    ASSERT_NE(pop, nullptr);
    // The time prop costs 2000 gold, which is why 3000 of the 5000 are left at the end.
    pop->Menu_sp4(nullptr);  // time, with gold
    pop->Menu_sp1(nullptr);  // battery, from stock
    pop->yesButton(nullptr);
    const DataInit* registry = DataInit::sharedData();
    EXPECT_TRUE(registry->getIsAddtime());
    EXPECT_TRUE(registry->getIsAddenergy());
    EXPECT_FALSE(registry->getIsAddenergyup());
    EXPECT_FALSE(registry->getIsAddcrystal());
    EXPECT_TRUE(sent(9001, 13));
    EXPECT_FALSE(sent(9000, 63));
    advance(0.5f);
    ASSERT_TRUE(battleStarted());
    // The reservations went into the battle: nothing came back.
    EXPECT_EQ(Userdata::sharedUserdata()->money, 3000);
    // The single battery in stock stays used: a start keeps the reservations, whereas closing the
    // pop-up returns them.
    EXPECT_EQ(Userdata::sharedUserdata()->prop[1], 0);
}

// Each slot is a switch: the first press reserves the prop, the second returns it to where it came
// from. One prop is taken from stock and one with gold, to show that the two ways are not mixed
// up.
TEST_F(Preparation, ASlotTakesFromStockFirstThenGoldAndGivesBackWhatItTook) {
    // After stamina and gold come the stocks of the props: here no battery and two HP, so HP is
    // taken from stock and the battery has to be bought.
    setSave(30, 650, 0, 2, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    Userdata* save = Userdata::sharedUserdata();

    pop->Menu_sp2(nullptr);
    EXPECT_TRUE(pop->reservation(Pop::HP).isFromStock());
    EXPECT_EQ(save->prop[2], 1);
    EXPECT_EQ(stored("prop2"), 1);
    EXPECT_EQ(pop->getStockLabel(Pop::HP)->getString(), "1");
    EXPECT_TRUE(pop->getCheckMark(Pop::HP)->isVisible());

    pop->Menu_sp1(nullptr);
    EXPECT_TRUE(pop->reservation(Pop::BATTERY).isPaidWithGold());
    // The battery costs 600: 650 - 600 = 50.
    EXPECT_EQ(save->money, 50);
    EXPECT_EQ(stored("money"), 50);
    // Gives the gold counter time to arrive at the new sum before it is read.
    advance(1.0f);
    EXPECT_EQ(pop->getGoldCounter()->getNumber(), 50);

    pop->Menu_sp1(nullptr);
    pop->Menu_sp2(nullptr);
    EXPECT_FALSE(pop->reservation(Pop::BATTERY).isReserved());
    EXPECT_FALSE(pop->reservation(Pop::HP).isReserved());
    EXPECT_FALSE(pop->getCheckMark(Pop::HP)->isVisible());
    // Back to the start on both sides: 50 + 600 gold, and 1 + 1 HP in stock. The stored save has
    // to agree, not just the one in memory.
    EXPECT_EQ(save->money, 650);
    EXPECT_EQ(stored("money"), 650);
    EXPECT_EQ(save->prop[2], 2);
    EXPECT_EQ(stored("prop2"), 2);
    EXPECT_EQ(pack(), nullptr);
}

// One gold piece short of the 2000 that the time prop costs, with none in stock, so this sits
// right at the limit.
TEST_F(Preparation, TooLittleGoldLeavesTheSlotFreeAndOffersTheGoldPack) {
    setSave(30, 1999, 0, 0, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    pop->Menu_sp4(nullptr);
    EXPECT_FALSE(pop->reservation(Pop::TIME).isReserved());
    EXPECT_FALSE(pop->getCheckMark(Pop::TIME)->isVisible());
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1999);
    ASSERT_NE(pack(), nullptr);
    EXPECT_EQ(pack()->getKind(), Pop::GOLD_PACK);
    // The pack must also carry the tag by which it can be found again.
    EXPECT_EQ(pack()->getTag(), Pop::PACK_TAG);
}

TEST_F(Preparation, TheTutorialsSlotStepsTakeTheGoldPackAwayFromTheirOwnSlotOnly) {
    // A tutorial step, the slot pressed during it, and whether the gold pack is still up
    // afterwards. The first three pair each step with its own slot; the last two press a slot that
    // belongs to another step.
    struct Case {
        GUIDE_STEPS step;
        int prop;
        bool packStays;
    } cases[] = {
        {GUIDE_SELECT_ITEM1, Pop::BATTERY, false}, {GUIDE_SELECT_ITEM2, Pop::HP, false},
        {GUIDE_SELECT_ITEM3, Pop::TIME, false},    {GUIDE_SELECT_ITEM1, Pop::HP, true},
        {GUIDE_SELECT_ITEM3, Pop::BATTERY, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // No gold and no stock, so each press comes up short and would normally offer the pack.
        setSave(30, 0, 0, 0, 0, 0);
        DataInit* registry = DataInit::sharedData();
        registry->updateGuide(true);
        registry->updateGuideGate(true);
        // The guide, its gate stage and the step are all set before the pop-up opens.
        registry->setGuideStep(c.step);
        Pop* pop = open(1);
        ASSERT_NE(pop, nullptr);
        (pop->*(c.prop == Pop::BATTERY ? &Pop::Menu_sp1
                : c.prop == Pop::HP    ? &Pop::Menu_sp2
                                       : &Pop::Menu_sp4))(nullptr);
        EXPECT_EQ(pack() != nullptr, c.packStays) << c.step << " prop " << c.prop;
    }
}

// Starts with 1000 gold and one HP in stock. The battery takes 600 gold and HP takes the stock, so
// closing has two different kinds of reservation to undo.
TEST_F(Preparation, ClosingGivesEveryReservationBackAndSlidesAway) {
    setSave(30, 1000, 0, 1, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    pop->Menu_sp1(nullptr);  // gold
    pop->Menu_sp2(nullptr);  // stock
    ASSERT_EQ(Userdata::sharedUserdata()->money, 400);
    pop->noButton(nullptr);
    pop->Menu_sp4(nullptr);  // nothing while closing
    // Checked before time moves on: everything is returned at the press itself, not when the slide
    // is over.
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1000);
    EXPECT_EQ(stored("money"), 1000);
    EXPECT_EQ(Userdata::sharedUserdata()->prop[2], 1);
    EXPECT_EQ(stored("prop2"), 1);
    EXPECT_FALSE(pop->reservation(Pop::TIME).isReserved());
    // The pop-up stays a child while it slides away and is gone half a second later.
    advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
}

// Both ways out are run through the same check by pointer to member. HP costs 600 gold here, so
// the full 1000 can only come from giving it back.
TEST_F(Preparation, LeavingForTheStrengthenOrShopScreenGivesTheReservationsBack) {
    for (auto leave : {&Pop::Menu_str, &Pop::Menu_moreprop}) {
        TearDown();
        SetUp();
        setSave(30, 1000, 0, 0, 0, 0);
        Pop* pop = open(8);
        ASSERT_NE(pop, nullptr);
        pop->Menu_sp2(nullptr);
        (pop->*leave)(nullptr);
        EXPECT_EQ(Userdata::sharedUserdata()->money, 1000);
        EXPECT_FALSE(pop->reservation(Pop::HP).isReserved());
    }
    // The shop is the last pass and started from a fresh save, so this value is the one the shop's
    // way out left behind.
    EXPECT_EQ(Userdata::sharedUserdata()->returnLevel, 0);  // only the strengthen shortcut sets it
}

// The level is kept in the save, where it outlives the pop-up that is being left.
TEST_F(Preparation, TheStrengthenShortcutRemembersTheLevel) {
    Pop* pop = open(17);
    ASSERT_NE(pop, nullptr);
    pop->Menu_str(nullptr);
    EXPECT_EQ(Userdata::sharedUserdata()->returnLevel, 17);
}

// Levels 9 and 11 stand on either side of 10 and must fall back to the battery; level 60 shows
// that the rule also holds in the second set of levels.
TEST_F(Preparation, TheLeftSlotOffersEnergyOnlyForALevelWithEnergyOne) {
    // The shipped settings give every tenth level an energy of exactly 1.
    struct Case {
        int level;
        int prop;
    } cases[] = {{10, Pop::ENERGY}, {60, Pop::ENERGY}, {9, Pop::BATTERY}, {11, Pop::BATTERY}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        setSave(30, 0, 0, 0, 4, 0);
        Pop* pop = open(c.level);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getLeftProp(), c.prop) << c.level;
        EXPECT_NE(pop->getCheckMark(c.prop), nullptr);
        // The prop that is not offered has no check mark at all, so the lookup gives null and not
        // a hidden sprite.
        EXPECT_EQ(pop->getCheckMark(c.prop == Pop::ENERGY ? Pop::BATTERY : Pop::ENERGY), nullptr);
        // Menu_sp3 takes energy from stock whichever prop the left slot offers: 4 becomes 3 at
        // levels 9 and 11 as well.
        pop->Menu_sp3(nullptr);
        EXPECT_EQ(Userdata::sharedUserdata()->prop[3], 3);
    }
}

// One point grows in each full 180 s, up to 30. 600 s give 3 points, so 20 becomes 23; 6000 s
// would give 33, but 28 stops at 30; 170 s give none.
TEST_F(Preparation, OpeningCatchesUpOnStaminaGrownWhileClosed) {
    struct Case {
        int stamina;
        int away;
        int expected;
        bool clockMoves;
    } cases[] = {{20, 600, 23, true}, {28, 6000, 30, true}, {20, 170, 20, false}, {30, 6000, 30, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        setSave(c.stamina, 0);
        const int64_t now = ke::Clock::now();
        Userdata::sharedUserdata()->agoTime = static_cast<int>(now - c.away);
        commitSave();
        Pop* pop = open(2);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Userdata::sharedUserdata()->prop[8], c.expected) << c.stamina << " away " << c.away;
        EXPECT_EQ(pop->getStaminaLabel()->getString(), std::to_string(c.expected));
        // When points were added the clock moves to now, and the 60 s left over from 600 are
        // dropped. When none were added it stays, so that time already waited still counts at the
        // next opening.
        EXPECT_EQ(Userdata::sharedUserdata()->agoTime, c.clockMoves ? now : now - c.away);
    }
}

// Follows a single point through the open pop-up: the countdown reaches zero, adds it, saves it
// and starts over. Opening again shortly afterwards must not count the same stretch of time twice.
TEST_F(Preparation, TheCountdownTicksStaminaOnceAndReopeningSoonAddsNoMore) {
    setSave(20, 0);
    const int64_t mark = GameStoreTest::DEFAULT_NOW;  // a three-minute mark
    ke::Clock::setFixed(mark + 177);
    // 77 s before the opening, too little for a point, so the stamina of 20 can only grow by the
    // countdown.
    Userdata::sharedUserdata()->agoTime = static_cast<int>(mark + 100);
    commitSave();
    Pop* pop = open(2);
    ASSERT_NE(pop, nullptr);
    // The countdown runs to the last second of the three-minute span and not from agoTime: 179 -
    // 177 = 2.
    EXPECT_EQ(pop->getCountdownLabel()->getString(), "0:02");
    for (int second = 178; second <= 181; ++second) {
        // The clock is fixed and does not follow the frames, so it is set by hand before each
        // second that is run.
        ke::Clock::setFixed(mark + second);
        advance(1.0f);
    }
    EXPECT_EQ(Userdata::sharedUserdata()->prop[8], 21);
    EXPECT_EQ(stored("prop8"), 21);
    // The point was added at second 179, when the countdown stood at zero, and that moment becomes
    // the new agoTime.
    EXPECT_EQ(stored("ago_time"), mark + 179);
    // Second 181 is the second one of the next span: 179 - 1 = 178 s, shown as 2:58.
    EXPECT_EQ(pop->getCountdownLabel()->getString(), "2:58");

    pop->noButton(nullptr);
    advance(0.5f);
    // 170 s after the last point, 10 s short of the next one.
    ke::Clock::setFixed(mark + 179 + 170);
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(Userdata::sharedUserdata()->prop[8], 21);
}

// The 6000 s away would fill limited stamina to 30. Staying at 3 shows that unlimited stamina
// switches off the catching up as well as the labels.
TEST_F(Preparation, UnlimitedStaminaHidesTheCountAndTheAddButton) {
    setSave(3, 0);
    Userdata::sharedUserdata()->infinitePhysical = true;
    Userdata::sharedUserdata()->agoTime = static_cast<int>(ke::Clock::now() - 6000);
    commitSave();
    Pop* pop = open(2);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->getStaminaLabel()->isVisible());
    EXPECT_FALSE(pop->getCountdownLabel()->isVisible());
    EXPECT_FALSE(pop->getButton(Pop::FOCUS_ADD_STAMINA)->isVisible());
    // With nothing to count down, the step must not be scheduled at all, not merely hidden.
    EXPECT_FALSE(pop->isScheduled("gameStep1"));
    EXPECT_EQ(Userdata::sharedUserdata()->prop[8], 3);
}

// The way between the buttons is not always the same in reverse: Up from the time slot goes to the
// strengthen button, but Down from there goes to the left slot. The second Right shows that the
// focus stays where a row ends.
TEST_F(Preparation, TheRemoteMovesOnTheGridAndPressesTheFocusedButton) {
    setSave(30, 1000, 0, 0, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    EXPECT_STREQ(pop->getFocus(), Pop::FOCUS_CONFIRM);
    struct Step {
        int key;
        const char* focus;
    } steps[] = {
        {KeyCodes::UP, Pop::FOCUS_ADD_GOLD},          {KeyCodes::RIGHT, Pop::FOCUS_MORE_PROPS},
        {KeyCodes::RIGHT, Pop::FOCUS_MORE_PROPS},     {KeyCodes::UP, Pop::FOCUS_HP_SLOT},
        {KeyCodes::DPAD_RIGHT, Pop::FOCUS_TIME_SLOT}, {KeyCodes::UP, Pop::FOCUS_STRENGTHEN},
        {KeyCodes::DOWN, Pop::FOCUS_LEFT_SLOT},       {KeyCodes::DPAD_RIGHT, Pop::FOCUS_HP_SLOT},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_STREQ(pop->getFocus(), step.focus) << step.key;
    }
    // OK does what a tap on the slot does: the walk ended on HP, which costs 600 of the 1000 gold.
    press(KeyCodes::DPAD_CENTER);
    EXPECT_TRUE(pop->reservation(Pop::HP).isPaidWithGold());
    EXPECT_EQ(Userdata::sharedUserdata()->money, 400);

    // Back returns the gold at once, as the close button does, and only then slides the pop-up
    // away.
    press(KeyCodes::BACK);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1000);
    advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
}

// A player with only a finger or only a remote leaves the pop-up by its cross, as Back does.
TEST_F(Preparation, TheCrossClosesThePopupByTouchAndByTheRemoteGivingEverythingBack) {
    setSave(30, 1000, 0, 0, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    tap(pop->getButton(Pop::FOCUS_HP_SLOT));
    ASSERT_EQ(Userdata::sharedUserdata()->money, 400);
    tap(pop->getButton(Pop::FOCUS_CLOSE));
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1000);
    advance(0.5f);
    EXPECT_EQ(popup(), nullptr);

    // The first pop-up is gone, so its pointer is replaced by that of a new one, which also puts
    // the focus back on its starting button.
    pop = open(5);
    ASSERT_NE(pop, nullptr);
    // Four presses of Up climb from the confirm button to the top row, where the cross is the next
    // button to the right.
    for (int up = 0; up < 4; ++up) press(KeyCodes::UP);
    press(KeyCodes::RIGHT);
    EXPECT_STREQ(pop->getFocus(), Pop::FOCUS_CLOSE);
    press(KeyCodes::DPAD_CENTER);
    advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
}

// The listener stands for the map: it hangs on the scene under the pop-up and counts each touch
// that gets through to it.
TEST_F(Preparation, TheMapBelowGetsNoTouchWhileThePopupIsUp) {
    int mapTouches = 0;
    auto* below = ke::EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true, which claims it as a real map
    // would.
    below->onTouchBegan = [&mapTouches](ke::Touch*, ke::Event*) { return ++mapTouches, true; };
    scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene());
    setSave(30, 1000, 0, 0, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    tap(pop->getButton(Pop::FOCUS_HP_SLOT));
    // Shows that the tap reached the slot, so that a count of zero is not just the result of a
    // touch that went nowhere.
    EXPECT_TRUE(pop->reservation(Pop::HP).isReserved());
    tap(scene());  // the bottom-left corner, outside the card
    EXPECT_EQ(mapTouches, 0);
}

// The pack changes the save, and the pop-up keeps its own stamina and label, so all three have to
// agree afterwards. The size of the gift is left open: it only has to be more than the 2 at the
// start.
TEST_F(Preparation, AGrantedPackShowsTheNewStaminaAndGold) {
    setSave(2, 10, 0, 0, 0, 0);
    Pop* pop = open(5);
    ASSERT_NE(pop, nullptr);
    pop->menu_add1(nullptr);
    ASSERT_NE(pack(), nullptr);
    pack()->yesButton(nullptr);
    advance(0.5f);
    EXPECT_GT(Userdata::sharedUserdata()->prop[8], 2);
    EXPECT_EQ(pop->getStamina(), Userdata::sharedUserdata()->prop[8]);
    EXPECT_EQ(pop->getStaminaLabel()->getString(), std::to_string(pop->getStamina()));
}

// Levels run from 1 to 100. Just outside that range, with a letter or with no number at all, the
// text gives no request, so no screen is ever asked to open.
TEST_F(Preparation, OnlyALevelOfTheGameOpensThePopup) {
    for (const char* request : {"preparation:0", "preparation:101", "preparation:x", "preparation:"})
        EXPECT_FALSE(requestFrom<PreparationRequest>(request)) << request;
    // The upper end itself is allowed and opens the pop-up.
    EXPECT_NE(ScreenFlow::open(*requestFrom<PreparationRequest>("preparation:100"), scene(), 10), nullptr);
}

}  // namespace
