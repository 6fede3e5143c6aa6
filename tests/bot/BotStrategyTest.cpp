// The bot's decision on small hand-made battles: what it saves the crystal with, which point and
// element it builds on, and when it upgrades instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tools/bot/BotStrategy.h"

namespace {

using Kind = BotMove::Kind;

// Double speed already on, fire and ice allowed, a healthy crystal and every point free and open.
BattleView battle(int energy) {
    BattleView view;
    view.energy = energy;
    view.crystalHp = view.maxCrystalHp = 1000;
    view.isSpeedUp = true;
    view.allowed[DEFENSIVE_TYPE_FIRE] = view.allowed[DEFENSIVE_TYPE_ICE] = true;
    view.suitable = [](int, DEFENSIVE_TYPE) { return true; };
    return view;
}

// The two bars of each of the five points of a row that cover all six lanes twice.
void coverEveryLaneTwice(BattleView& view) {
    for (int point : {6, 8, 10, 11, 13, 15}) view.bars.push_back({point, DEFENSIVE_TYPE_FIRE, 1, false});
}

}  // namespace

struct RescueCase {
    const char* name;
    int crystalHp;
    int bombs;
    int potions;
    int enemies;
    Kind expected;
};

class BotRescue : public testing::TestWithParam<RescueCase> {};

TEST_P(BotRescue, SavesTheCrystalWithWhatIsLeft) {
    const RescueCase& c = GetParam();
    BattleView view = battle(0);
    view.isSpeedUp = false;
    view.crystalHp = c.crystalHp;
    view.bombs = c.bombs;
    view.potions = c.potions;
    view.laneEnemies[2] = c.enemies;
    EXPECT_EQ(BotStrategy().decide(view).kind, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotRescue,
                         testing::Values(RescueCase{"LowCrystalBombs", 300, 2, 3, 4, Kind::Bomb},
                                         RescueCase{"BombOnEmptyFieldIsWasted", 250, 2, 3, 0, Kind::Potion},
                                         RescueCase{"NoBombsLeft", 250, 0, 3, 4, Kind::Potion},
                                         RescueCase{"HalfACrystalIsNoDangerYet", 450, 2, 1, 4, Kind::SpeedUp},
                                         RescueCase{"NothingLeftToUse", 100, 0, 0, 4, Kind::SpeedUp},
                                         RescueCase{"HealthyCrystal", 900, 2, 3, 4, Kind::SpeedUp},
                                         RescueCase{"DestroyedCrystal", 0, 2, 3, 4, Kind::SpeedUp}),
                         [](const testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

TEST(BotBuild, FireGoesOverTheBusiestLanesOnTheHighestOpenRow) {
    BattleView view = battle(200);
    view.laneEnemies[3] = 2;
    view.laneEnemies[4] = 1;
    // Point 8 is row 1, column 3: lanes 3 and 4.
    EXPECT_EQ(BotStrategy().decide(view), (BotMove{Kind::Build, 8, DEFENSIVE_TYPE_FIRE}));
}

TEST(BotBuild, SkipsPointsTheLatticeRefusesAndPointsThatHoldABar) {
    BattleView view = battle(200);
    view.laneEnemies[3] = view.laneEnemies[4] = 2;
    // Fire joined to ice on one point would blow both up: a taken point is never built on.
    view.bars.push_back({8, DEFENSIVE_TYPE_ICE, 1, false});
    std::set<int> refused{13};
    view.suitable = [&refused](int point, DEFENSIVE_TYPE) { return !refused.count(point); };
    const BotMove move = BotStrategy().decide(view);
    ASSERT_EQ(move.kind, Kind::Build);
    EXPECT_NE(move.point, 8);
    EXPECT_NE(move.point, 13);
    EXPECT_EQ(BattleView::columnOf(move.point), 3) << move.point;
}

TEST(BotBuild, TurnsToIceOnceFireOutnumbersItAndToWoodWhenNothingElseIsAllowed) {
    BattleView view = battle(1000);
    view.bars = {{1, DEFENSIVE_TYPE_FIRE, 1, false}, {3, DEFENSIVE_TYPE_FIRE, 1, false}};
    EXPECT_EQ(BotStrategy().decide(view).type, DEFENSIVE_TYPE_ICE);

    BattleView walls = battle(1000);
    walls.allowed = {};
    walls.allowed[DEFENSIVE_TYPE_WOOD] = true;
    EXPECT_EQ(BotStrategy().decide(walls).type, DEFENSIVE_TYPE_WOOD);
}

TEST(BotBuild, WaitsForEnergyItCannotSpendYet) {
    BattleView view = battle(199);
    view.allowed[DEFENSIVE_TYPE_ICE] = false;
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
}

TEST(BotUpgrade, ComesBeforeMoreBarsOnceEveryLaneIsCovered) {
    BattleView view = battle(300);
    coverEveryLaneTwice(view);
    view.laneEnemies[6] = 3;
    // Lanes 5 and 6 are busiest; of their bars the one on point 10 is in the upper row.
    const BotMove move = BotStrategy().decide(view);
    EXPECT_EQ(move.kind, Kind::Upgrade);
    EXPECT_EQ(BattleView::columnOf(move.point), 5) << move.point;
}

TEST(BotUpgrade, NeverTouchesTheTopGradeOrTheIceHiddenInAWall) {
    BattleView view = battle(5000);
    coverEveryLaneTwice(view);
    for (BattleView::Bar& bar : view.bars) bar.grade = 3;
    view.bars.push_back({20, DEFENSIVE_TYPE_WOOD, 1, true});
    view.bars.push_back({20, DEFENSIVE_TYPE_ICE, 1, false});
    view.laneEnemies[5] = 5;
    EXPECT_EQ(BotStrategy().decide(view), (BotMove{Kind::Upgrade, 20, DEFENSIVE_TYPE_WOOD}));
}

TEST(BotPacing, SpendsABombForTimeOnlyWhenTheClockIsShortOfTheWavesLeft) {
    BattleView view = battle(0);
    view.bombs = 1;
    view.laneEnemies[3] = BotStrategy::CROWD;
    view.wave = 4;
    view.waves = 6;
    view.secondsLeft = 3 * BotStrategy::SECONDS_PER_WAVE - 1;
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::Bomb);
    view.secondsLeft = 3 * BotStrategy::SECONDS_PER_WAVE;
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
    // A bomb for time is worth it only on a crowd.
    view.secondsLeft = 10;
    view.laneEnemies[3] = BotStrategy::CROWD - 1;
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
}

TEST(BotPacing, BuildsIceOnlyWhileTheClockCanAffordSlowerEnemies) {
    BattleView view = battle(1000);
    view.bars = {{1, DEFENSIVE_TYPE_FIRE, 1, false}, {3, DEFENSIVE_TYPE_FIRE, 1, false}};
    view.waves = 5;
    view.secondsLeft = BotStrategy::secondsNeeded(view) + BotStrategy::ICE_SPARE_SECONDS + 1;
    EXPECT_EQ(BotStrategy().decide(view).type, DEFENSIVE_TYPE_ICE);
    view.secondsLeft -= 2;
    EXPECT_EQ(BotStrategy().decide(view).type, DEFENSIVE_TYPE_FIRE);
}

TEST(BotBlast, JoinsWoodToAnUpgradedFireBarUnderACrowd) {
    BattleView view = battle(60);
    view.allowed[DEFENSIVE_TYPE_WOOD] = true;
    view.bars = {{8, DEFENSIVE_TYPE_FIRE, 2, false}, {13, DEFENSIVE_TYPE_FIRE, 1, false}};
    // Point 8 reaches lanes 3 and 4 in field rows 1 to 4: cells 9, 10, 15, 16, 21, 22, 27, 28.
    view.enemyCells = {15, 16, 21, 28};
    view.laneEnemies[3] = view.laneEnemies[4] = 2;
    EXPECT_EQ(BotStrategy().decide(view), (BotMove{Kind::Join, 8, DEFENSIVE_TYPE_WOOD}));
    view.enemyCells.pop_back();
    EXPECT_NE(BotStrategy().decide(view).kind, Kind::Join);
}

TEST(BotTasks, BuildsWhatTheTasksAskForAndSparesWhatTheyForbid) {
    BattleView view = battle(1000);
    view.allowed[DEFENSIVE_TYPE_WOOD] = true;
    view.tasks = {5, 12, 17};
    // One wood wall first; ice never, so fire comes after it even where ice's turn would be.
    EXPECT_EQ(BotStrategy().decide(view, BotMode::Tasks).type, DEFENSIVE_TYPE_WOOD);
    view.woodBuilt = 1;
    view.bars = {{1, DEFENSIVE_TYPE_FIRE, 1, false}, {3, DEFENSIVE_TYPE_FIRE, 1, false}};
    EXPECT_EQ(BotStrategy().decide(view, BotMode::Tasks).type, DEFENSIVE_TYPE_FIRE);
    EXPECT_EQ(BotStrategy().decide(view, BotMode::Play).type, DEFENSIVE_TYPE_ICE);

    BattleView pair = battle(1000);
    pair.allowed[DEFENSIVE_TYPE_WOOD] = true;
    pair.tasks = {13, 15, 17};
    pair.bars = {{7, DEFENSIVE_TYPE_FIRE, 1, false}};
    EXPECT_EQ(BotStrategy().decide(pair, BotMode::Tasks), (BotMove{Kind::Join, 7, DEFENSIVE_TYPE_WOOD}));
    // A blast costs its fire bar: before the last wave only ice on wood joins.
    pair.waves = 3;
    EXPECT_NE(BotStrategy().decide(pair, BotMode::Tasks).kind, Kind::Join);
    pair.bars = {{7, DEFENSIVE_TYPE_WOOD, 1, false}};
    EXPECT_EQ(BotStrategy().decide(pair, BotMode::Tasks), (BotMove{Kind::Join, 7, DEFENSIVE_TYPE_ICE}));
    pair.waves = 1;
    pair.joined = 1;
    EXPECT_NE(BotStrategy().decide(pair, BotMode::Tasks).kind, Kind::Join);
}

TEST(BotPacing, TakesALoneIceBarDownOnceTheClockIsShort) {
    BattleView view = battle(0);
    view.bars = {{2, DEFENSIVE_TYPE_FIRE, 1, false}, {4, DEFENSIVE_TYPE_ICE, 1, false},
                 {7, DEFENSIVE_TYPE_ICE, 1, false}, {7, DEFENSIVE_TYPE_WOOD, 1, true}};
    view.waves = 5;
    view.wave = 3;
    view.secondsLeft = BotStrategy::secondsNeeded(view);
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
    // The ice inside the wall on 7 stays: only the lone bar on 4 comes down.
    view.secondsLeft -= 1;
    EXPECT_EQ(BotStrategy().decide(view), (BotMove{Kind::Remove, 4, DEFENSIVE_TYPE_ICE}));
    // Playing for one ice bar, the bar the task still needs stands.
    view.tasks = {4, 15, 17};
    EXPECT_NE(BotStrategy().decide(view, BotMode::Tasks).kind, Kind::Remove);
}

namespace {

// An enemy at the crystal, striking it.
BattleView::Foe striker(int id, int hp, float attack, bool selected = false) {
    BattleView::Foe foe;
    foe.id = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id));
    foe.y = 200;
    foe.attacking = true;
    foe.selected = selected;
    foe.hp = hp;
    foe.attack = attack;
    return foe;
}

}  // namespace

TEST(BotAim, PointsTheCrystalAtTheEnemyThatStrikesHardestForTheShotsItNeeds) {
    BattleView view = battle(0);
    view.crystalAttack = 50;
    // 40 a second for four shots (10 a shot) against 30 for one: the second goes first.
    view.foes = {striker(1, 200, 40, true), striker(2, 50, 30)};
    BotMove move = BotStrategy().decide(view);
    EXPECT_EQ(move.kind, Kind::Target);
    EXPECT_EQ(move.enemy, view.foes[1].id);
    // The crystal already shoots the better one, or the other is not better by enough: no touch.
    view.foes = {striker(1, 200, 40), striker(2, 50, 30, true)};
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
    view.foes = {striker(1, 100, 22, true), striker(2, 100, 25)};
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
    // An enemy still walking high up is out of the crystal's reach, so a lone one at the crystal is left alone.
    view.foes = {striker(1, 200, 40, true), striker(2, 50, 30)};
    view.foes[1].y = 300;
    view.foes[1].attacking = false;
    EXPECT_EQ(BotStrategy().decide(view).kind, Kind::None);
}
