/*
 * Runs battles frame by frame to check how obstacles burn, break, pay energy and block building.
 * Most tests place an obstacle directly, put bars around it through the lattice manager or by
 * touch, and then advance an exact number of frames. Death and payment are separate steps: hit
 * points reaching zero mark the obstacle dead and count it as broken, while the next frame removes
 * it, frees its cells and pays. Two tests start other levels instead, to check what the level data
 * builds at the start.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleField.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/EnemyManager.h"
#include "game/units/Fraise.h"
#include "game/units/FraiseManager.h"
#include "game/units/HpProgress.h"
#include "tests/game/units/FieldFixture.h"

namespace {

constexpr DEFENSIVE_TYPE ICE = DEFENSIVE_TYPE_ICE;
constexpr DEFENSIVE_TYPE FIRE = DEFENSIVE_TYPE_FIRE;
constexpr DEFENSIVE_TYPE WOOD = DEFENSIVE_TYPE_WOOD;

// A single-cell obstacle at location 9 stands in field cell 21 (row 3, lane 3): the bars on point 8
// (lattice row 1) run along its top edge, those on point 13 (lattice row 2) along its bottom edge.
class Obstacles : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        startField();
    }
    // Making the obstacle and claiming its field cells are two calls, and both are needed: the
    // first adds the object that back() returns, the second makes its cells count as taken.
    static Fraise* addObstacle(int type, int location) {
        fraises()->addFraise(type, location);
        fraises()->addFraiseLocation(type, location);
        return fraises()->getFraises().back();
    }
};

TEST_F(Obstacles, FireAloneAboveBurnsOneHitPointAFrame) {
    // No wave comes: a frame the fire spends on an enemy in its reach is one it does not burn the rock.
    GameScene::m_enemyManager->pause();
    Fraise* rock = addObstacle(2, 9);
    lattice()->addOriginalDefensive(FIRE, 8);
    // The rock has 1500 hit points and loses one a frame, so 1499 frames leave exactly 1 and the
    // next frame kills it.
    frames(1499);
    EXPECT_EQ(rock->getFraiseHp(), 1);
    EXPECT_TRUE(rock->getHpBar()->isVisible());
    frames(1);
    EXPECT_TRUE(rock->getIsDead());
    EXPECT_EQ(items()->getBrokenFraiseCount(), 1);
    // The rock is dead but not yet paid for. Clearing the energy here means that the 150 read
    // after the next frame is the payment alone. That frame also takes the rock out of the list,
    // so `rock` is not used after it.
    setEnergy(0);
    frames(1);
    EXPECT_TRUE(fraises()->getFraises().empty());
    EXPECT_EQ(items()->getEnergyHp(), 150);
    EXPECT_FALSE(BattleField().isFraiseLoaction(21));
}

TEST_F(Obstacles, FireAboveAndBelowBurnsTwiceAsFast) {
    Fraise* rock = addObstacle(2, 9);
    lattice()->addOriginalDefensive(FIRE, 8);
    lattice()->addOriginalDefensive(FIRE, 13);
    // Each bar takes one point a frame: 749 × 2 = 1498 leaves 2, and frame 750 takes both.
    frames(749);
    EXPECT_EQ(rock->getFraiseHp(), 2);
    frames(1);
    EXPECT_TRUE(rock->getIsDead());
}

struct BurnCase {
    const char* name;
    std::vector<DefensiveInfo> bars;
    int hpAfter10;
};

class Burning : public Obstacles, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(Burning, OnlyFireAloneOverItsLanesBurns) {
    Fraise* rock = addObstacle(2, 9);
    for (const DefensiveInfo& bar : GetParam().bars) lattice()->putDefensiveInfoArray(bar);
    // The bars go straight into the info array without a drag, and the lattice is updated once
    // after the whole list is in, before the frames that burn.
    lattice()->updateLatticeInfoArray();
    frames(10);
    EXPECT_EQ(rock->getFraiseHp(), GetParam().hpAfter10);
}

// The rock burns from lattice cells 9 and 15. Fire on point 12 covers cells 14 and 15, so ten
// frames take 1500 to 1490. Fire on point 9 covers 10 and 11 and misses both. Fire that shares its
// point with ice or wood forms a mixed cell type, which does not burn.
INSTANTIATE_TEST_SUITE_P(Cells, Burning,
                         ::testing::Values(BurnCase{"IceAbove", {{8, ICE}}, 1500},
                                           BurnCase{"FireMergedWithIce", {{8, FIRE}, {8, ICE}}, 1500},
                                           BurnCase{"FireWithWood", {{13, FIRE}, {13, WOOD}}, 1500},
                                           BurnCase{"FireOverTheNextLanes", {{9, FIRE}}, 1500},
                                           BurnCase{"FireBelow", {{12, FIRE}}, 1490}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Obstacles, BreakingPaysByTypeAndCountsOnce) {
    struct Case {
        int type, location, energy;
    };
    int broken = 0;
    for (const Case& c : {Case{1, 1, 350}, Case{2, 9, 150}, Case{3, 8, 200}}) {
        Fraise* rock = addObstacle(c.type, c.location);
        rock->reduceHp(rock->getFraiseHp());
        // A hit on a rock that is already dead must not raise the count a second time.
        rock->reduceHp(1);
        EXPECT_EQ(items()->getBrokenFraiseCount(), ++broken) << c.type;
        setEnergy(0);
        frames(1);
        EXPECT_EQ(items()->getEnergyHp(), c.energy) << c.type;
        EXPECT_TRUE(fraises()->getOccupiedCells().empty()) << c.type;
    }
}

TEST_F(Obstacles, OverlappingObstaclesKeepTheSharedCellTaken) {
    Fraise* small = addObstacle(2, 9);  // cell 21
    Fraise* wide = addObstacle(3, 8);   // cells 21 and 22
    // Cell 21 is listed twice, once for each claim. Removing the small rock takes out one entry,
    // and the other keeps the cell taken.
    EXPECT_EQ(fraises()->getOccupiedCells(), (std::vector<int>{21, 21, 22}));
    small->reduceHp(1500);
    frames(1);
    EXPECT_TRUE(BattleField().isFraiseLoaction(21));
    EXPECT_TRUE(BattleField().isFraiseLoaction(22));
    wide->reduceHp(2000);
    frames(1);
    EXPECT_FALSE(BattleField().isFraiseLoaction(21));
    EXPECT_FALSE(BattleField().isFraiseLoaction(22));
}

TEST_F(Obstacles, IceAndWoodMayNotBeBuiltAgainstAnObstacleButFireMay) {
    addObstacle(2, 9);
    // Full energy rules out a shortage as the reason for the refusals below.
    setEnergy(items()->getMaxEnergyHp());
    build(ICE, 8);
    build(WOOD, 13);
    frames(1);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    build(FIRE, 8);
    // Ice on point 6 touches field cells 13, 14, 19 and 20, none of them the rock's cell 21, and
    // it stands two columns away from the fire on 8, so it is no neighbour.
    build(ICE, 6);
    EXPECT_NE(on(8), nullptr);
    EXPECT_NE(on(6), nullptr);
}

TEST_F(FieldFixture, TheLevelsLayoutIsBuiltWithTheBattle) {
    // Level 10 has obstacles in each of its three layouts.
    startField(10);
    const std::vector<Fraise*> built = fraises()->getFraises();
    ASSERT_FALSE(built.empty());
    // No fixed number is expected, as the layouts may differ in size; the counters are held
    // against the list itself.
    EXPECT_EQ(fraises()->getFraiseCount(), static_cast<int>(built.size()));
    EXPECT_EQ(fraises()->getRemaining(), static_cast<int>(built.size()));
    EXPECT_EQ(BattleField().fraiseCount(), static_cast<int>(built.size()));
    for (Fraise* rock : built)
        EXPECT_EQ(rock->getFraiseHp(), rock->getFraiseType() == 2   ? 1500
                                       : rock->getFraiseType() == 3 ? 2000
                                                                    : 3500);
}

TEST_F(FieldFixture, ThePrebuiltBarsOfTheLevelStandWhenTheBattleStarts) {
    // Level 15 builds wood and ice on point 12: an ice-wall from the start, counted for nothing.
    startField(15);
    Defensive* wall = on(12);
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->getIsIcewood());
    EXPECT_TRUE(wall->isOriginal());
    EXPECT_EQ(lattice()->getDefensiveCount(), 0);
    EXPECT_EQ(lattice()->getWoodCount(), 0);
    EXPECT_EQ(lattice()->getIceCount(), 0);
    // Field cell 20 is row 3, lane 2 (3 × 6 + 2), the left one of the two cells along the top edge
    // of point 12.
    EXPECT_TRUE(BattleField().isLatticeWoodType(20));
}

// Two obstacles may claim one cell; the cell is free again only when both are gone, near the
// field or far outside it.
TEST_F(Obstacles, ACellClaimedTwiceStaysTakenUntilBothClaimsAreGone) {
    for (int location : {9, 300}) {
        // For a single-cell obstacle the cell is the location plus 12: 21 inside the field, and
        // 312 far outside it.
        const int cell = location + 12;
        fraises()->addFraiseLocation(2, location);
        fraises()->addFraiseLocation(2, location);
        fraises()->removeFraiseLocation(2, location);
        EXPECT_TRUE(fraises()->isFraiseLoaction(cell)) << cell;
        fraises()->removeFraiseLocation(2, location);
        EXPECT_FALSE(fraises()->isFraiseLoaction(cell)) << cell;
        // No claim is left at this point. If the extra removal were remembered, it would cancel
        // the claim that follows and the cell would wrongly read as free.
        fraises()->removeFraiseLocation(2, location);
        fraises()->addFraiseLocation(2, location);
        EXPECT_TRUE(fraises()->isFraiseLoaction(cell)) << "a removal of nothing is not counted";
        fraises()->removeFraiseLocation(2, location);
    }
}

}  // namespace
