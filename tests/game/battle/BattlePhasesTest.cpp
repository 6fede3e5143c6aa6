/*
 * Follows the battle through its phases: playing, paused, won, out of time, crystal lost, and the
 * offers that come after. The first group drives the display over the recording lattice and
 * watches which screens open, whether the clock moves and what the save data loses. The second
 * group repeats the rules about building and panels on the real lattice, since only there can a
 * bar really appear or fail to. Both rely on waiting long enough: a check that something did not
 * happen is worth little unless the time at which it would have happened has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/MenuItemImage.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/data/DataInit.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/packs/BattlePackOpener.h"
#include "game/player/Userdata.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"
#include "tests/game/battle/BattleHudFixture.h"
#include "tests/game/units/FieldFixture.h"

namespace {

using Phase = BattleState::Phase;

Phase phase() {
    return GameScene::m_itemManager->getState().phase();
}

// How the battle's controls behave around its ends and its offers, played through the view.
class BattlePhases : public BattleHudFixture {
  protected:
    // The same place shows either the pause or the resume button, so comparing with the resume
    // button tells which state the display believes in.
    static bool resumeOnShow() { return hud().pauseButtonOnShow() == hud().buttons().resume; }
    static std::string clock() { return items()->getClock().text(); }
    int offers(const std::string& screen) const {
        return static_cast<int>(std::count(screens.begin(), screens.end(), screen));
    }
    // Every enemy killed as it comes, until the wave spawner declares the win.
    static bool win() {
        return runUntil(
            [] {
                // Runs at each check of the condition, so enemies of later waves are killed as
                // well, until the win is declared.
                for (Enemy* enemy : field()) kill(enemy);
                return items()->getIsLevelWon();
            },
            60);
    }
    // Level 4's dummy can be neither hurt nor passed, so its clock runs out; at double speed it does
    // so in half the time.
    static bool timeOut() {
        DataInit::sharedData()->updateIsShowTimePop(true);
        items()->toGameSpeed(true);
        return runUntil([] { return phase() == Phase::TIME_OUT; }, 100);
    }
};

TEST_F(BattlePhases, ThePauseButtonShowsWhatTheBattleDoesAfterAnOffer) {
    startHud(4);
    Userdata* save = Userdata::sharedUserdata();
    // With no potions left, the potion button further down opens the pack instead of using one.
    save->updateYaoshui(-save->propHp);
    seconds(3);  // the clock has started
    tap(hud().pauseButtonOnShow());
    ASSERT_TRUE(items()->getIsEnemyPaused());
    ASSERT_TRUE(resumeOnShow());
    // A paused battle buys no time: the clock's button waits for the battle to go on.
    tap(hud().buttons().time);
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(items()->getIsEnemyPaused());
    EXPECT_TRUE(resumeOnShow());

    tap(hud().pauseButtonOnShow());
    tap(hud().actions().potionButton());
    ASSERT_EQ(screens, std::vector<std::string>{"pack:10"});
    // Declining the offer has to let the battle go on and also put the pause button back. If only
    // one of them changed, the next tap would do the opposite of what the button shows.
    BattlePackOpener::declined(*items(), 10);
    EXPECT_FALSE(items()->getIsEnemyPaused());
    EXPECT_FALSE(resumeOnShow());
    const std::string before = clock();
    // Slightly more than a second, so that a clock showing whole seconds must have changed.
    seconds(1.1f);
    EXPECT_NE(clock(), before) << "the clock runs again";
    tap(hud().pauseButtonOnShow());
    EXPECT_TRUE(items()->getIsEnemyPaused()) << "the pause button pauses";
    EXPECT_TRUE(resumeOnShow());
}

TEST_F(BattlePhases, AWonLevelCannotBeLeftBeforeItsResult) {
    startHud(1);
    ASSERT_TRUE(win());
    // Three ways to the pause list are tried: the back key, the menu button and its digit. The
    // phase has to stay WON so that the result still opens after the wait.
    key(KeyCodes::BACK);
    tap(hud().buttons().menuButton);
    key(KeyCodes::DIGIT_1 + 5);  // the menu by digit
    EXPECT_EQ(pauseListsMade, 0);
    EXPECT_EQ(phase(), Phase::WON);
    seconds(5.1f);
    EXPECT_EQ(screens, std::vector<std::string>{"result:0"});
}

TEST_F(BattlePhases, PausingDuringTheTimeOutTipLeavesTheFieldFrozen) {
    startHud(4);
    ASSERT_TRUE(timeOut());
    tap(hud().pauseButtonOnShow());
    EXPECT_TRUE(items()->getIsEnemyPaused());
    // The field is frozen by the time-out and not by the player, so the tap must neither release
    // it nor switch the button to resume.
    EXPECT_FALSE(resumeOnShow());
    const int crystal = items()->getCrystalHp();
    items()->reduceCrystalHp(50);
    EXPECT_EQ(items()->getCrystalHp(), crystal) << "time is up: the crystal loses nothing more";
}

TEST_F(BattlePhases, ALostCrystalOpensNoPauseListAndTheClockStandsUntilTheOffer) {
    startHud(4);
    seconds(3);
    // Taking the crystal's current value brings it to zero, which ends the battle.
    items()->reduceCrystalHp(items()->getCrystalHp());
    key(KeyCodes::BACK);
    tap(hud().buttons().menuButton);
    EXPECT_EQ(pauseListsMade, 0);
    const std::string standing = clock();
    // Long enough for a running clock to move on, yet before the check for the offer, which is
    // made 4.5 seconds after the loss.
    seconds(3.5f);
    EXPECT_EQ(clock(), standing);
    EXPECT_TRUE(items()->getIsEnemyPaused());
    seconds(1);
    EXPECT_EQ(offers("pack:2"), 1);
}

TEST_F(BattlePhases, TheTimeOutAndTheCrystalShareOneDefeatOffer) {
    startHud(4);
    ASSERT_TRUE(timeOut());
    // The damage comes after the time-out and must not count. Otherwise the lost crystal would
    // start a second defeat and the pack could be offered twice.
    items()->reduceCrystalHp(items()->getCrystalHp());
    EXPECT_GT(items()->getCrystalHp(), 0);
    seconds(6);
    EXPECT_EQ(offers("pack:2"), 1);
    EXPECT_EQ(phase(), Phase::DEFEAT_OFFER);
}

TEST_F(BattlePhases, NoBombOrPotionIsSpentAfterAWin) {
    startHud(1);
    Userdata* save = Userdata::sharedUserdata();
    save->updateBomb(2 - save->prop[5]);
    save->updateYaoshui(2 - save->propHp);
    ASSERT_TRUE(win());
    tap(hud().buttons().bomb);
    key(KeyCodes::DIGIT_1 + 3);
    tap(hud().actions().potionButton());
    key(KeyCodes::DIGIT_1 + 4);
    // A bomb goes off only some time after its press, so the counts are read after a full second
    // and not straight after the taps.
    seconds(1);
    EXPECT_EQ(save->prop[5], 2);
    EXPECT_EQ(save->propHp, 2);
    EXPECT_EQ(items()->getUsebombCount(), 0);
    EXPECT_TRUE(screens.empty());
}

TEST_F(BattlePhases, ABombPressedJustBeforeTheWinIsNotSpent) {
    startHud(1);
    Userdata* save = Userdata::sharedUserdata();
    save->updateBomb(1 - save->prop[5]);
    // The last wave's one enemy on the field.
    ASSERT_TRUE(runUntil(
        [] {
            // Earlier waves are killed off to bring on the next one. In wave 2 the killing stops,
            // which leaves an enemy standing for the bomb to be pressed at.
            if (enemies()->getWave() < 2) {
                for (Enemy* enemy : field()) kill(enemy);
            }
            return enemies()->getWave() == 2 && !field().empty();
        },
        30));
    tap(hud().buttons().bomb);  // the blast comes 0.1 s after the press
    // Kills the last enemy before the blast is due, so the battle is decided while the bomb is
    // still pending. The second's wait below outlasts the blast's delay, and the bomb must still
    // be in the save.
    for (Enemy* enemy : field()) kill(enemy);
    ASSERT_TRUE(runUntil([] { return phase() != Phase::PLAYING; }, 5));
    seconds(1);
    EXPECT_EQ(save->prop[5], 1);
}

TEST_F(BattlePhases, AnItemInTheSecondSetReportsItsSetsCode) {
    startHud(4);
    Userdata* save = Userdata::sharedUserdata();
    save->levelMode = 2;
    save->updateYaoshui(1 - save->propHp);
    // Drops the calls made while the battle started, so that only the report caused by the potion
    // is compared.
    host->calls.clear();
    tap(hud().actions().potionButton());
    EXPECT_EQ(host->dataPoints(), (std::vector<std::vector<int>>{{9009, 6, 1}}));
}

// The same rules over the battle's real lattice.
class BattlePhasesOnTheLattice : public FieldFixture {
  protected:
    static constexpr int POINT = 8;
    static BattleHud& hud() { return *items()->getHud(); }
    static void touchBar(int p) {
        touchDown(point(p).x, point(p).y);
        touchUp(point(p).x, point(p).y);
        frames(1);
    }
    // An element counts as offered only if its button is visible and also stands in one of the
    // panel's shown places.
    static bool offered(DEFENSIVE_TYPE type) {
        const auto& shown = hud().panel().shownElements();
        ButtonSprite* button = hud().panel().elementButton(type);
        return button->isVisible() && std::find(shown.begin(), shown.end(), button) != shown.end();
    }
};

TEST_F(BattlePhasesOnTheLattice, NoBarIsBuiltOnceTheCrystalHasFallen) {
    startField();
    setEnergy(500);
    items()->reduceCrystalHp(items()->getCrystalHp());
    build(DEFENSIVE_TYPE_FIRE, POINT);
    frames(2);
    EXPECT_EQ(on(POINT), nullptr);
    // The energy is checked too: a refused bar must not be paid for.
    EXPECT_EQ(items()->getEnergyHp(), 500);
}

TEST_F(BattlePhasesOnTheLattice, APausedBattleTakesNoBarAndAFingerOnTheLatticeIsLetGo) {
    startField();
    setEnergy(500);
    const ke::Vec2 at = point(POINT) + ke::Vec2(-10, -20);
    touchDown(at.x, at.y);
    touchMove(at.x + 60, at.y);
    // Pauses in the middle of a drag. The rest of the movement and the lifting of the finger must
    // then build nothing and cost nothing, although the drag began while the battle was running.
    items()->pauseEnemy();
    touchMove(at.x + 200, at.y);
    touchUp(at.x + 200, at.y);
    frames(2);
    EXPECT_EQ(on(POINT), nullptr);
    EXPECT_EQ(items()->getEnergyHp(), 500);
    build(DEFENSIVE_TYPE_FIRE, POINT);
    frames(2);
    EXPECT_EQ(on(POINT), nullptr);
    // pauseEnemy works as a switch, so this second call resumes the battle.
    items()->pauseEnemy();
    build(DEFENSIVE_TYPE_FIRE, POINT);
    EXPECT_NE(on(POINT), nullptr) << "resumed, the battle builds again";
}

TEST_F(BattlePhasesOnTheLattice, APanelOffersOnlyElementsTheLevelAllowsAndTheBarTakes) {
    startField(13);  // fire and ice only
    setEnergy(600);
    build(DEFENSIVE_TYPE_FIRE, POINT);
    ASSERT_NE(on(POINT), nullptr);
    touchBar(POINT);
    ASSERT_TRUE(hud().panel().isOperateShown());
    EXPECT_FALSE(offered(DEFENSIVE_TYPE_WOOD));
    // Compares with the lattice's own answer instead of a fixed value: ice is allowed by the
    // level, so whether it is offered depends on the point.
    EXPECT_EQ(offered(DEFENSIVE_TYPE_ICE), lattice()->isLocationSuitable(POINT, DEFENSIVE_TYPE_ICE));
}

TEST_F(BattlePhasesOnTheLattice, AnIceWoodBarIsOfferedNoElement) {
    startField();
    setEnergy(600);
    build(DEFENSIVE_TYPE_WOOD, POINT);
    // Ice on a point that already holds wood joins the two into one ice-wood bar.
    build(DEFENSIVE_TYPE_ICE, POINT);
    frames(1);
    Defensive* wall = nullptr;
    for (ke::Node* child : lattice()->getChildren()) {
        // The lattice has children of other kinds, so each is tested for being a bar before its
        // flag is read.
        auto* bar = dynamic_cast<Defensive*>(child);
        if (bar && bar->getIsIcewood()) wall = bar;
    }
    ASSERT_NE(wall, nullptr);
    touchBar(POINT);
    ASSERT_TRUE(hud().panel().isOperateShown());
    EXPECT_EQ(hud().panel().getSelectedUnit(), wall);
    EXPECT_FALSE(offered(DEFENSIVE_TYPE_FIRE));
    EXPECT_FALSE(offered(DEFENSIVE_TYPE_ICE));
    EXPECT_FALSE(offered(DEFENSIVE_TYPE_WOOD));
    // The panel still has a use for such a bar: no further element can join it, but it can be
    // upgraded.
    EXPECT_TRUE(hud().panel().upgradeButton()->isVisible());
}

}  // namespace
