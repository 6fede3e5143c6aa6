/*
 * Plays the battle HUD with keys alone and checks where the focus frame stands and what each press
 * does. The focus is in one of three places: a cell of the lattice, a HUD button reached by Tab,
 * or the panel opened on a bar. Arrows move inside the lattice or the panel, Tab goes through the
 * buttons, and OK acts on whatever is focused. The lattice cell is remembered while the focus is
 * elsewhere, and many checks rely on returning to it. The tests read both the focus state and the
 * position of the frame, since the two have to agree.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/MenuItemImage.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/Userdata.h"
#include "tests/game/battle/BattleHudFixture.h"

namespace {

// Describes a bar for the panel to open on. The position is arbitrary and differs from the point
// at which the tests open the panel.
BattleHudBar barOf(DEFENSIVE_TYPE type, int grade) {
    BattleHudBar bar;
    bar.type = type;
    bar.grade = grade;
    bar.position = ke::Vec2(200, 500);
    return bar;
}

}  // namespace

// The base fixture has to be set up before the HUD can be started, so every test here begins with
// a HUD and no focus frame yet.
class BattleFocusTest : public BattleHudFixture {
  protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        startHud(1);
    }

    static ke::Vec2 framePosition() { return focus().getFocusFrame()->getPosition(); }
    static ke::Vec2 cell(int row, int column) { return focus().getLatticeFocus(row, column)->getPosition(); }
};

// There is no frame until the first key. The first arrow only reveals the starting cell, row 1 and
// column 2; it does not also move, or Down would have ended in row 2.
TEST_F(BattleFocusTest, TheFirstArrowFocusesRowOneColumnTwoAndTheBordersHold) {
    EXPECT_EQ(focus().getFocusFrame(), nullptr);
    key(KeyCodes::DOWN);
    EXPECT_TRUE(focus().getIsFocusOnLattice());
    EXPECT_EQ(framePosition(), cell(1, 2));
    EXPECT_EQ(cell(1, 2), ke::Vec2(270, 480 + 145));

    struct Case {
        int key, times, row, column;
    };
    // Nine presses are more than the lattice has cells in either direction, so these runs test the
    // borders. From (1, 2) Right stops at column 4, Up at row 0, Left at column 0 and Down at row
    // 5, which makes 6 rows by 5 columns. The single steps at the end then lead to (5, 1) and (4,
    // 1).
    const Case moves[] = {
        {KeyCodes::DPAD_RIGHT, 9, 1, 4}, {KeyCodes::UP, 9, 0, 4},    {KeyCodes::LEFT, 9, 0, 0},
        {KeyCodes::DPAD_DOWN, 9, 5, 0},  {KeyCodes::RIGHT, 1, 5, 1}, {KeyCodes::DPAD_UP, 1, 4, 1},
    };
    for (const Case& m : moves) {
        for (int i = 0; i < m.times; ++i) key(m.key);
        EXPECT_EQ(focus().getLatticeRow(), m.row);
        EXPECT_EQ(focus().getLatticeColumn(), m.column);
        EXPECT_EQ(framePosition(), cell(m.row, m.column));
    }
}

TEST_F(BattleFocusTest, TabCyclesTheHudButtonsAndFromTheLatticeLandsOnFire) {
    key(KeyCodes::TAB);
    EXPECT_EQ(focus().getFocusName(), BattleFocus::BTN_JIASHI);
    EXPECT_EQ(framePosition(), hud().buttons().time->getPosition());
    const int cycleKeys[] = {KeyCodes::MENU, KeyCodes::LETTER_X, KeyCodes::DIGIT_7};
    // Starting from the first button, this takes as many steps as the cycle has entries, so the
    // last one wraps round to entry 0. The three keys take turns, which shows that each of them
    // steps forward just as Tab does.
    for (size_t i = 1; i < BattleFocus::CYCLE.size() + 1; ++i) {
        key(cycleKeys[i % 3]);
        const char* name = BattleFocus::CYCLE[i % BattleFocus::CYCLE.size()];
        EXPECT_EQ(focus().getFocusName(), name);
        EXPECT_FALSE(focus().getIsFocusOnLattice());
        // Every HUD menu stands at the layer's origin, so the frame sits on the button itself.
        ASSERT_NE(focus().getButton(name), nullptr) << name;
        EXPECT_EQ(framePosition(), focus().getButton(name)->getPosition()) << name;
    }
    key(KeyCodes::TAB);   // on "btn_speed" now
    key(KeyCodes::LEFT);  // back to the remembered cell, without moving
    EXPECT_EQ(framePosition(), cell(1, 2));
    // From the lattice Tab goes to the fire button, not to the start of the cycle as it did when
    // nothing had the focus.
    key(KeyCodes::TAB);
    EXPECT_EQ(focus().getFocusName(), BattleFocus::BTN_HUO);
    EXPECT_EQ(framePosition(), hud().build().button(DEFENSIVE_TYPE_FIRE)->getPosition());
}

TEST_F(BattleFocusTest, HoldingOkThenReleasingPressesOnce) {
    key(KeyCodes::TAB);
    key(KeyCodes::TAB);  // "btn_speed": a second press would switch double speed off again
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // A held key arrives as repeated presses. The action hangs on the release, so none of the five
    // presses may count; acting on them would toggle the speed several times over.
    for (int repeat = 0; repeat < 5; ++repeat) {
        view->handleKeyPressed(KeyCodes::ENTER);
        frames(1);
    }
    EXPECT_EQ(items()->getUpspeedCount(), 0);
    view->handleKeyReleased(KeyCodes::ENTER);
    frames(1);
    EXPECT_EQ(items()->getUpspeedCount(), 1);
    EXPECT_TRUE(items()->getIsSpeedUp());
    EXPECT_FLOAT_EQ(ke::Director::getInstance()->getScheduler()->getTimeScale(), 2.0f);

    // The other OK keys press the same way; the speed button is now the "x2" one in the same place.
    view->handleKeyPressed(KeyCodes::DPAD_CENTER);
    // The release carries a different OK code from the press, so this one exchange covers both
    // keys.
    view->handleKeyReleased(KeyCodes::KEYPAD_ENTER);
    frames(1);
    EXPECT_FALSE(items()->getIsSpeedUp());
    EXPECT_FLOAT_EQ(ke::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

// Choosing what to build hands the focus straight back to the remembered cell, so the player can
// place it with the next OK.
TEST_F(BattleFocusTest, OkOnABuildButtonChoosesItAndReturnsToTheLattice) {
    key(KeyCodes::DOWN);
    key(KeyCodes::TAB);
    key(KeyCodes::TAB);  // "btn_mutou"
    key(KeyCodes::ENTER);
    EXPECT_EQ(lattice->getDefensiveType(), DEFENSIVE_TYPE_WOOD);
    EXPECT_TRUE(focus().getIsFocusOnLattice());
    EXPECT_EQ(framePosition(), cell(1, 2));
}

TEST_F(BattleFocusTest, DigitsPressTheirButtons) {
    Userdata* save = Userdata::sharedUserdata();
    // The update methods add a difference to the stock, so passing 3 minus the present count
    // brings it to exactly 3, whatever the save held.
    save->updateBomb(3 - save->prop[5]);
    save->updateYaoshui(3 - save->propHp);
    struct Case {
        int digit;
        DEFENSIVE_TYPE chosen;
    };
    for (const Case& c :
         {Case{2, DEFENSIVE_TYPE_WOOD}, Case{3, DEFENSIVE_TYPE_ICE}, Case{1, DEFENSIVE_TYPE_FIRE}}) {
        // The digit codes follow one another, so digit 2 is DIGIT_1 + 1. The same sum below gives
        // digits 4, 5 and 6 for the bomb, the potion and the menu.
        key(KeyCodes::DIGIT_1 + c.digit - 1);
        EXPECT_EQ(lattice->getDefensiveType(), c.chosen);
    }
    key(KeyCodes::DIGIT_1 + 3);
    // The bomb is given 12 frames before its count is read; it has then gone from 3 to 2.
    seconds(0.2f);
    EXPECT_EQ(save->prop[5], 2);
    EXPECT_EQ(focus().getFocusName(), BattleFocus::BTN_ZHADAN);
    key(KeyCodes::DIGIT_1 + 4);
    EXPECT_EQ(save->propHp, 2);
    key(KeyCodes::DIGIT_1 + 5);
    EXPECT_EQ(pauseListsMade, 1);
    EXPECT_EQ(focus().getFocusName(), BattleFocus::BTN_MENU);
}

TEST_F(BattleFocusTest, ThePanelGridStartsOnUpgradeAndBackClosesIt) {
    key(KeyCodes::DOWN);
    setEnergy(500);
    ke::Node* fire = openPanel(barOf(DEFENSIVE_TYPE_FIRE, 1), ke::Vec2(270, 500));
    OperatePanel& panel = hud().panel();
    EXPECT_EQ(framePosition(), panel.upgradeButton()->getPosition());

    struct Case {
        int key;
        ke::Node* on;
    };
    // The moves trace a grid of two rows: ice and wood on top, upgrade and backout below. The
    // second Right and the second Up hit an edge and stay where they are.
    const Case moves[] = {{KeyCodes::RIGHT, panel.backoutButton()},
                          {KeyCodes::RIGHT, panel.backoutButton()},
                          {KeyCodes::UP, panel.elementButton(DEFENSIVE_TYPE_WOOD)},
                          {KeyCodes::DPAD_LEFT, panel.elementButton(DEFENSIVE_TYPE_ICE)},
                          {KeyCodes::UP, panel.elementButton(DEFENSIVE_TYPE_ICE)},
                          {KeyCodes::DOWN, panel.upgradeButton()}};
    for (const Case& m : moves) {
        key(m.key);
        EXPECT_EQ(framePosition(), m.on->getPosition());
    }
    EXPECT_EQ(focus().getLatticeRow(), 1);  // arrows stay in the panel while it is open

    // OK on upgrade passes the bar to the lattice and takes 300 of the 500 energy. The panel then
    // gives the focus back to the cell it had before.
    key(KeyCodes::ENTER);
    EXPECT_EQ(lattice->upgraded, std::vector<ke::Node*>{fire});
    EXPECT_EQ(items()->getEnergyHp(), 200);
    EXPECT_EQ(framePosition(), cell(1, 2));

    openPanel(barOf(DEFENSIVE_TYPE_FIRE, 1), ke::Vec2(270, 500));
    // Back undoes one layer at a time. While the panel is open it closes that and no pause list is
    // made; the next Back, with nothing left to close, makes one.
    key(KeyCodes::BACK);
    EXPECT_FALSE(panel.isOperateShown());
    EXPECT_TRUE(focus().getIsFocusOnLattice());
    EXPECT_EQ(framePosition(), cell(1, 2));
    EXPECT_EQ(pauseListsMade, 0);

    key(KeyCodes::BACK);
    EXPECT_EQ(pauseListsMade, 1);
}

// A bar of grade 3 has its upgrade button parked at the AWAY position. The focus still starts on
// that button, so the frame goes there too, and OK must neither upgrade, spend energy nor close
// the panel.
TEST_F(BattleFocusTest, OkOnTheHiddenUpgradeOfAGradeThreeBarDoesNothing) {
    key(KeyCodes::DOWN);
    setEnergy(900);
    openPanel(barOf(DEFENSIVE_TYPE_ICE, 3), ke::Vec2(270, 500));
    EXPECT_EQ(framePosition(), OperatePanel::AWAY);
    key(KeyCodes::ENTER);
    EXPECT_TRUE(lattice->upgraded.empty());
    EXPECT_EQ(items()->getEnergyHp(), 900);
    EXPECT_TRUE(hud().panel().isOperateShown());
}

TEST_F(BattleFocusTest, ThePauseFocusFollowsWhicheverOfPauseAndResumeIsOnScreen) {
    // The first Tab lands on the first button, so eight presses reach the eighth.
    for (int i = 0; i < 8; ++i) key(KeyCodes::TAB);  // "btn_pause"
    ASSERT_EQ(focus().getFocusName(), BattleFocus::BTN_PAUSE);
    key(KeyCodes::ENTER);
    EXPECT_TRUE(items()->getIsEnemyPaused());
    for (int i = 0; i < 9; ++i) key(KeyCodes::TAB);  // round the cycle to "btn_pause" again
    // The focus keeps the same name, but once the enemies are paused that name leads to the resume
    // button. OK therefore undoes the pause from the same place in the cycle.
    EXPECT_EQ(framePosition(), hud().buttons().resume->getPosition());
    key(KeyCodes::ENTER);
    EXPECT_FALSE(items()->getIsEnemyPaused());
}

TEST_F(BattleFocusTest, BackUnderATutorialOverlayIsLeftToOtherHandlers) {
    int heard = 0;
    auto* below = ke::EventListenerKeyboard::create();
    below->onKeyReleased = [&heard](int, ke::Event*) { ++heard; };
    // This listener stands in for another handler further down the line. It hears Back only when
    // the battle lets the key through, so the count tells whether the key was swallowed.
    ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    // A bare node with the guide tag is enough to count as a tutorial overlay. With it in place
    // Back makes no pause list and goes on to the listener.
    items()->addChild(ke::Node::create(), 99, BattleFocus::TAG_GUIDE);
    key(KeyCodes::BACK);
    EXPECT_EQ(pauseListsMade, 0);
    EXPECT_EQ(heard, 1);

    items()->removeChildByTag(BattleFocus::TAG_GUIDE);
    // With the overlay gone the battle takes the key itself: a pause list is made, and the count
    // of the listener stays at 1.
    key(KeyCodes::BACK);
    EXPECT_EQ(pauseListsMade, 1);
    EXPECT_EQ(heard, 1);
    // The callback refers to a local variable of this test, so the listener must not outlive it.
    ke::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(BattleFocusTest, AFingerHidesTheFrameUntilTheNextKeyAndOkDoesNot) {
    key(KeyCodes::DOWN);
    ke::Node* frame = focus().getFocusFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    key(KeyCodes::ENTER);  // OK presses the cell with a touch of its own
    EXPECT_TRUE(frame->isVisible());

    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    // This touch goes to the view directly in window pixels, as a real finger would, unlike the
    // one that OK makes.
    view->handleTouchBegin(3, 10, 10);
    view->handleTouchEnd(3, 10, 10);
    EXPECT_FALSE(frame->isVisible());
    // The focused cell changes while the frame stays hidden, so moving the focus from code does
    // not bring the frame back.
    focus().focusCell(0, 4);  // as the tutorial moves it for the remote
    EXPECT_FALSE(frame->isVisible());

    // One key both shows the frame and moves it. It starts from the cell set while hidden, so Left
    // leads from (0, 4) to (0, 3).
    key(KeyCodes::LEFT);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(framePosition(), cell(0, 3));
}
