/*
 * Checks the battle display's buttons, panels and items against a recording lattice, apart from
 * the price table, which is tested without a battle. Most steps go in as taps or keys through the
 * fixture; the outcome is then read from the recorder, the energy and crystal values, the save
 * data and the list of opened screens. Item counts in the save data change by differences, so a
 * test first adds the gap between the count it wants and the one it finds. Some effects come a few
 * frames after the tap, and the waits between steps allow for that.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/battle/OperatePanelPrices.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/Userdata.h"
#include "tests/game/battle/BattleHudFixture.h"

namespace {

constexpr DEFENSIVE_TYPE ICE = DEFENSIVE_TYPE_ICE;
constexpr DEFENSIVE_TYPE FIRE = DEFENSIVE_TYPE_FIRE;
constexpr DEFENSIVE_TYPE WOOD = DEFENSIVE_TYPE_WOOD;

// Describes a bar for the recording lattice. An ice-wood bar has its own grade field, so the given
// grade goes there and the plain grade stays at 1; for other bars it is the other way round.
// barOf(ICE, 2, true) gives grade 1 and icewoodGrade 2.
BattleHudBar barOf(DEFENSIVE_TYPE type, int grade, bool isIcewood = false) {
    BattleHudBar bar;
    bar.type = type;
    bar.grade = isIcewood ? 1 : grade;
    bar.isIcewood = isIcewood;
    bar.icewoodGrade = isIcewood ? grade : 1;
    bar.position = ke::Vec2(200, 500);
    return bar;
}

}  // namespace

// Grade 3 is the last one: its upgrade costs 0 while its refund is the highest. Grades outside 1
// to 3 and the element NONE give 0 for both. For an ice-wood bar the flag selects a price list of
// its own, as wood at grade 1 shows with 500 instead of 75.
TEST(OperatePanelPrices, UpgradeCostsAndRefundsByElementAndGrade) {
    struct Case {
        DEFENSIVE_TYPE type;
        bool isIcewood;
        int grade, cost, refund;
    };
    const Case cases[] = {
        {FIRE, false, 1, 300, 60},
        {FIRE, false, 2, 500, 90},
        {FIRE, false, 3, 0, 150},
        {ICE, false, 1, 250, 45},
        {ICE, false, 2, 450, 75},
        {ICE, false, 3, 0, 135},
        {WOOD, false, 1, 75, 15},
        {WOOD, false, 2, 175, 25},
        {WOOD, false, 3, 0, 50},
        {WOOD, true, 1, 500, 100},
        {WOOD, true, 2, 800, 150},
        {ICE, true, 3, 0, 250},
        {DEFENSIVE_TYPE_NONE, false, 1, 0, 0},
        {FIRE, false, 0, 0, 0},
        {FIRE, false, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " icewood " << c.isIcewood << " grade " << c.grade);
        EXPECT_EQ(OperatePanelPrices::upgradeCost(c.type, c.isIcewood, c.grade), c.cost);
        EXPECT_EQ(OperatePanelPrices::refund(c.type, c.isIcewood, c.grade), c.refund);
    }
}

using BattleHudTest = BattleHudFixture;

TEST_F(BattleHudTest, ALevelWithOnlyIceStartsWithIceAndBlocksTheOthers) {
    startHud(2);
    BuildButtons& build = hud().build();
    EXPECT_EQ(lattice->getDefensiveType(), ICE);
    // The ice button is disabled because it is the chosen one, the other two because the level
    // blocks them. The blocked mark is what tells the two cases apart.
    EXPECT_FALSE(build.button(ICE)->isEnabled());
    EXPECT_EQ(build.marker()->getPosition(), BuildButtons::placeOf(ICE));
    for (DEFENSIVE_TYPE blocked : {FIRE, WOOD}) {
        EXPECT_FALSE(build.button(blocked)->isEnabled());
        EXPECT_TRUE(build.blockedMark(blocked)->isVisible());
    }
    EXPECT_FALSE(build.blockedMark(ICE)->isVisible());

    // Neither a touch nor a digit chooses a blocked element.
    tap(build.button(FIRE));
    // Digits count up from DIGIT_1, so this is the key 2.
    key(KeyCodes::DIGIT_1 + 1);
    EXPECT_EQ(lattice->getDefensiveType(), ICE);
    EXPECT_EQ(build.marker()->getPosition(), BuildButtons::placeOf(ICE));
}

// The chosen button is the disabled one. Choosing another element disables its button, enables the
// previous one, moves the marker and tells the lattice, and all four have to agree.
TEST_F(BattleHudTest, BuildButtonsAreARadioGroupStartingWithFire) {
    startHud(1);
    BuildButtons& build = hud().build();
    EXPECT_EQ(lattice->getDefensiveType(), FIRE);
    EXPECT_FALSE(build.button(FIRE)->isEnabled());

    tap(build.button(WOOD));
    EXPECT_EQ(lattice->getDefensiveType(), WOOD);
    EXPECT_FALSE(build.button(WOOD)->isEnabled());
    EXPECT_TRUE(build.button(FIRE)->isEnabled());
    EXPECT_TRUE(build.button(ICE)->isEnabled());
    EXPECT_EQ(build.marker()->getPosition(), BuildButtons::placeOf(WOOD));
    for (DEFENSIVE_TYPE type : {FIRE, WOOD, ICE}) EXPECT_FALSE(build.blockedMark(type)->isVisible());

    // The chosen button is disabled, so touching it again changes nothing.
    tap(build.button(WOOD));
    EXPECT_EQ(lattice->getDefensiveType(), WOOD);
}

TEST_F(BattleHudTest, RemovingAGradeOneWoodRefundsFifteenAndUpgradingItCostsSeventyFive) {
    startHud(1);
    setEnergy(100);
    ke::Node* wood = openPanel(barOf(WOOD, 1), ke::Vec2(270, 500));
    tap(hud().panel().backoutButton());
    // 100 + 15 for the removal is 115; the upgrade further down then takes 75 of it and leaves 40.
    EXPECT_EQ(items()->getEnergyHp(), 115);
    EXPECT_EQ(lattice->removed, std::vector<ke::Node*>{wood});
    EXPECT_FALSE(hud().panel().isOperateShown());

    openPanel(barOf(WOOD, 1), ke::Vec2(270, 500));
    tap(hud().panel().upgradeButton());
    EXPECT_EQ(items()->getEnergyHp(), 40);
    EXPECT_EQ(lattice->upgraded.size(), 1u);
    EXPECT_FALSE(hud().panel().isOperateShown());
}

TEST_F(BattleHudTest, TooLittleEnergyUpgradesNothingAndClosesThePanel) {
    startHud(1);
    // 499 would pay for a plain ice bar, which costs 450 at grade 2 or 250 at grade 1. The refusal
    // therefore also shows that the ice-wood price is the one asked.
    setEnergy(499);
    openPanel(barOf(ICE, 2, true), ke::Vec2(270, 500));
    tap(hud().panel().upgradeButton());
    EXPECT_EQ(items()->getEnergyHp(), 499);
    EXPECT_TRUE(lattice->upgraded.empty());
    EXPECT_FALSE(hud().panel().isOperateShown());
}

TEST_F(BattleHudTest, ThePanelShowsTheTwoMissingElementsAndNoUpgradeAtGradeThree) {
    startHud(1);
    struct Case {
        DEFENSIVE_TYPE bar, left, right;
    };
    // The two elements offered keep the order fire, ice, wood with the bar's own left out, the
    // first on the left.
    for (const Case& c : {Case{FIRE, ICE, WOOD}, Case{WOOD, FIRE, ICE}, Case{ICE, FIRE, WOOD}}) {
        SCOPED_TRACE(testing::Message() << "bar " << c.bar);
        const ke::Vec2 at(270, 500);
        openPanel(barOf(c.bar, 2), at);
        OperatePanel& panel = hud().panel();
        EXPECT_EQ(panel.shownElements()[0], panel.elementButton(c.left));
        EXPECT_EQ(panel.shownElements()[1], panel.elementButton(c.right));
        // The buttons sit around the opening point: for (270, 500) the elements are at (227, 590)
        // and (313, 590), upgrade and removal at (227, 410) and (313, 410).
        EXPECT_EQ(panel.elementButton(c.left)->getPosition(), at + ke::Vec2(-43, 90));
        EXPECT_EQ(panel.elementButton(c.right)->getPosition(), at + ke::Vec2(43, 90));
        EXPECT_FALSE(panel.elementButton(c.bar)->isVisible());
        EXPECT_EQ(panel.upgradeButton()->getPosition(), at + ke::Vec2(-43, -90));
        EXPECT_EQ(panel.backoutButton()->getPosition(), at + ke::Vec2(43, -90));
        items()->hideOperateButton();
        // Hiding the panel also moves its buttons to AWAY, so the next pass has to place them
        // afresh.
        EXPECT_EQ(panel.upgradeButton()->getPosition(), OperatePanel::AWAY);
    }

    setEnergy(100);
    openPanel(barOf(FIRE, 3), ke::Vec2(270, 500));
    EXPECT_FALSE(hud().panel().upgradeButton()->isVisible());
    EXPECT_EQ(hud().panel().upgradeButton()->getPosition(), OperatePanel::AWAY);
    tap(hud().panel().backoutButton());
    // 100 plus the refund of 150 for a fire bar at grade 3.
    EXPECT_EQ(items()->getEnergyHp(), 250);
}

TEST_F(BattleHudTest, AnElementButtonBuildsAtTheFocusedCellAndRestoresTheChoice) {
    startHud(1);
    key(KeyCodes::DOWN);  // shows the frame on row 1, column 2
    key(KeyCodes::RIGHT);
    openPanel(barOf(FIRE, 1), ke::Vec2(270, 500));
    tap(hud().panel().elementButton(WOOD));
    ASSERT_EQ(lattice->added.size(), 1u);
    EXPECT_EQ(lattice->added[0].type, WOOD);
    // The bar goes to the focused cell, not to the panel's opening point. RIGHT moved the focus
    // from column 2 to column 3, and the build point lies 100 to the left of that cell's focus
    // node.
    EXPECT_EQ(lattice->added[0].at, focus().getLatticeFocus(1, 3)->getPosition() - ke::Vec2(100, 0));
    EXPECT_EQ(lattice->getDefensiveType(), WOOD);
    // The lattice keeps wood for the build and gets fire back within these frames. Checking both
    // sides of the wait guards against a choice restored too early or not at all.
    frames(4);
    EXPECT_EQ(lattice->getDefensiveType(), FIRE);
    EXPECT_FALSE(hud().build().button(FIRE)->isEnabled());
    EXPECT_TRUE(hud().build().button(WOOD)->isEnabled());
    EXPECT_EQ(hud().build().marker()->getPosition(), BuildButtons::placeOf(FIRE));
}

TEST_F(BattleHudTest, APanelOpenedByTouchMakesItsBarsCellTheFocusedOne) {
    startHud(1);
    BattleHudBar bar = barOf(ICE, 1);
    bar.location = 14;  // third row, fourth column of the lattice
    openPanel(bar, ke::Vec2(270, 500));
    tap(hud().panel().elementButton(FIRE));
    ASSERT_EQ(lattice->added.size(), 1u);
    // Rows and columns count from zero here, so the third row and fourth column are (2, 3). No key
    // was pressed, so the focus can only have come from the bar's location.
    EXPECT_EQ(lattice->added[0].at, focus().getLatticeFocus(2, 3)->getPosition() - ke::Vec2(100, 0));
}

TEST_F(BattleHudTest, APotionAtFullCrystalIsStillUsed) {
    startHud(1);
    Userdata* save = Userdata::sharedUserdata();
    // Brings the count to exactly 2, whatever the save held before.
    save->updateYaoshui(2 - save->propHp);
    ASSERT_EQ(items()->getCrystalHp(), items()->getMaxCrystalHp());
    tap(hud().actions().potionButton());
    EXPECT_EQ(save->propHp, 1);
    EXPECT_EQ(hud().actions().potionCount()->getString(), "1");
    EXPECT_TRUE(screens.empty());

    // With the crystal damaged, the second potion fills it up and the count drops to 0. The third
    // press finds none left and opens the potion pack instead.
    items()->reduceCrystalHp(10);
    tap(hud().actions().potionButton());
    EXPECT_EQ(items()->getCrystalHp(), items()->getMaxCrystalHp());
    EXPECT_EQ(save->propHp, 0);

    tap(hud().actions().potionButton());
    EXPECT_EQ(screens, std::vector<std::string>{"pack:10"});
}

TEST_F(BattleHudTest, NoPotionOrTimeIsSpentOnADestroyedCrystal) {
    startHud(1);
    Userdata* save = Userdata::sharedUserdata();
    save->updateYaoshui(1 - save->propHp);
    // Takes the whole crystal at once. From here a potion would bring a lost battle back, so
    // neither the button nor its digit may use one up.
    items()->reduceCrystalHp(items()->getMaxCrystalHp());
    ASSERT_EQ(items()->getCrystalHp(), 0);

    tap(hud().actions().potionButton());
    key(KeyCodes::DIGIT_1 + 4);
    EXPECT_EQ(items()->getCrystalHp(), 0);
    EXPECT_EQ(save->propHp, 1);

    // Without potions the potion pack does not open over the lost crystal either.
    save->updateYaoshui(-1);
    tap(hud().actions().potionButton());
    // Nor is a minute offered: the defeat comes whatever the clock shows.
    tap(hud().buttons().time);
    EXPECT_TRUE(screens.empty());
}

TEST_F(BattleHudTest, ABombClearsTheFieldAndWithoutBombsTheBombPackOpens) {
    startHud(4);
    Userdata* save = Userdata::sharedUserdata();
    // prop[5] holds the number of bombs; this empties it so that the press leads to the pack.
    save->updateBomb(-save->prop[5]);
    ke::MenuItemImage* bomb = hud().buttons().bomb;
    tap(bomb);
    seconds(0.2f);
    EXPECT_EQ(screens, std::vector<std::string>{"pack:11"});
    // The button stays disabled while the pack is open and comes back only once packAnswered
    // reports the answer.
    EXPECT_FALSE(bomb->isEnabled());
    save->updateBomb(1);
    items()->bombUpdate2();
    items()->packAnswered(11);
    EXPECT_TRUE(bomb->isEnabled());
    EXPECT_EQ(hud().actions().bombCount()->getString(), "1");

    ASSERT_TRUE(runUntil([] { return !field().empty(); }, 30));
    tap(bomb);
    // The blast follows the press with a delay, so the bomb is counted as used only after this
    // wait.
    seconds(0.7f);
    EXPECT_EQ(save->prop[5], 0);
    EXPECT_EQ(hud().actions().bombCount()->getString(), "0");
    EXPECT_EQ(items()->getUsebombCount(), 1);
    frames(1);
    EXPECT_TRUE(field().empty());
}

TEST_F(BattleHudTest, DoubleSpeedSetsTheTimeScaleAndCompletesTaskFifteenOnTheNextFrame) {
    startHud(4);
    ke::Scheduler* scheduler = ke::Director::getInstance()->getScheduler();
    tap(hud().buttons().speed1);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 2.0f);
    EXPECT_TRUE(items()->getIsSpeedUp());
    EXPECT_EQ(items()->getUpspeedCount(), 1);
    EXPECT_TRUE(hud().buttons().speed2->isVisible());
    EXPECT_FALSE(hud().buttons().speed1->isVisible());
    // The task is recorded by the frame update and not by the button, hence one more frame. A
    // second switch to double speed raises the count to 2 but does not list task 15 again.
    frames(1);
    EXPECT_EQ(items()->getTasks().doneIds(), std::vector<int>{15});

    tap(hud().buttons().speed2);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
    EXPECT_FALSE(items()->getIsSpeedUp());
    tap(hud().buttons().speed1);
    EXPECT_EQ(items()->getUpspeedCount(), 2);
    EXPECT_EQ(items()->getTasks().doneIds(), std::vector<int>{15});
}

TEST_F(BattleHudTest, TheMenuButtonFreezesTheBattleUnderThePauseListOnce) {
    startHud(1);
    tap(hud().buttons().speed1);
    tap(hud().buttons().menuButton);
    EXPECT_EQ(pauseListsMade, 1);
    EXPECT_NE(scene->getChildByTag(HudActions::TAG_PAUSE_LIST), nullptr);
    // The time scale drops to normal under the pause list while the speed-up flag stays set, so
    // the player's choice is not lost.
    EXPECT_FLOAT_EQ(ke::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(items()->getIsSpeedUp());
    // A direct second call must find the list already open and make no other.
    hud().actions().openPauseList();
    EXPECT_EQ(pauseListsMade, 1);
}
