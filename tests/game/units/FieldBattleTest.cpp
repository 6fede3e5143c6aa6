#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/battle/BattleField.h"
#include "game/battle/BattleStateDump.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"
#include "game/units/EnemyState.h"
#include "game/units/FieldGrid.h"
#include "game/units/FraiseManager.h"
#include "tests/game/units/FieldFixture.h"

namespace {

constexpr DEFENSIVE_TYPE ICE = DEFENSIVE_TYPE_ICE;
constexpr DEFENSIVE_TYPE FIRE = DEFENSIVE_TYPE_FIRE;
constexpr DEFENSIVE_TYPE WOOD = DEFENSIVE_TYPE_WOOD;

// Level 6 played with walls along lattice row 2, the bottom edge of field row 3.
class FieldBattle : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        startField();
        setEnergy(items()->getMaxEnergyHp());
    }
    static bool anyEnemy(const std::function<bool(Enemy*)>& test) {
        const std::vector<Enemy*> enemies = field();
        return std::any_of(enemies.begin(), enemies.end(), test);
    }
};

TEST_F(FieldBattle, AWallAcrossEveryLaneIsAttacked) {
    for (int p : {11, 13, 15}) build(WOOD, p);
    ASSERT_EQ(lattice()->getWoodCount(), 3);
    const auto struck = [] {
        for (Defensive* wall : lattice()->getDefensives())
            if (wall->getDefensiveHp() < 1000) return true;
        return false;
    };
    ASSERT_TRUE(runUntil(struck, 60));
    EXPECT_TRUE(anyEnemy([](Enemy* e) {
        return e->getState() == ENEMY_STATE_ATTACK && FieldGrid::rowOfCell(e->getEnemyLocation()) == 3;
    }));
    // Nobody got through the wall.
    EXPECT_FALSE(anyEnemy([](Enemy* e) { return FieldGrid::rowOfCell(e->getEnemyLocation()) > 3; }));
}

TEST_F(FieldBattle, EnemiesWalkRoundWallsThroughTheFreeLanes) {
    build(WOOD, 11);
    build(WOOD, 13);
    const auto through = [] {
        return anyEnemy([](Enemy* e) { return FieldGrid::rowOfCell(e->getEnemyLocation()) >= 5; });
    };
    ASSERT_TRUE(runUntil(through, 60));
    EXPECT_TRUE(anyEnemy([](Enemy* e) {
        const int lane = FieldGrid::laneOfCell(e->getEnemyLocation());
        return FieldGrid::rowOfCell(e->getEnemyLocation()) >= 4 && (lane == 5 || lane == 6);
    }));
    for (Defensive* wall : lattice()->getDefensives()) EXPECT_EQ(wall->getDefensiveHp(), 1000);
}

TEST_F(FieldBattle, AFireBlastHitsTheEnemiesWithinReach) {
    // Wait for an enemy to walk into field row 2, then blow fire and wood up on the point below it.
    ASSERT_TRUE(runUntil(
        [] { return anyEnemy([](Enemy* e) { return FieldGrid::rowOfCell(e->getEnemyLocation()) == 2; }); },
        30));
    Enemy* target = nullptr;
    for (Enemy* e : field())
        if (FieldGrid::rowOfCell(e->getEnemyLocation()) == 2) target = e;
    const int lane = FieldGrid::laneOfCell(target->getEnemyLocation());
    // Lattice row 1 runs under field row 2; its point over lanes (lane, lane + 1), or (lane − 1, lane) in
    // lane 6.
    const int p = 5 + std::min(lane, 5);
    const int before = target->getEnemyHp();
    target->retain();
    lattice()->addOriginalDefensive(WOOD, p);
    lattice()->addOriginalDefensive(FIRE, p);
    EXPECT_EQ(lattice()->getTwoCount(), 1);
    EXPECT_EQ(target->getEnemyHp(), std::max(0, before - 110)) << "wood first, both grade 1";
    target->release();
}

TEST_F(FieldBattle, IceFreezesAndFireBurnsTheEnemiesPassing) {
    build(ICE, 11);
    build(FIRE, 13);
    build(ICE, 15);
    ASSERT_TRUE(
        runUntil([] { return anyEnemy([](Enemy* e) { return e->isSlowed() || e->isBurning(); }); }, 60));
    const BattleField state;
    EXPECT_EQ(state.state()["iceCount"], 2);
    EXPECT_EQ(state.state()["fireCount"], 1);
    EXPECT_EQ(state.state()["defensives"].size(), 3u);
}

}  // namespace

namespace {

// Level 10 with seed 7 lays a rock in field cell 19 (lane 1, row 3) and a bush in cells 33 and 34
// (lanes 3-4, row 5). Fire goes over both, an ice-wood wall across lanes 4-5 at the top, ice and wood
// in lattice row 2; the dump of the battle shows the field.
class LevelTen : public FieldFixture {};

TEST_F(LevelTen, BarsBuiltByTouchBurnTheObstaclesAndShowInTheDump) {
    startField(10);
    ASSERT_EQ(fraises()->getFraiseCount(), 2);
    const std::pair<DEFENSIVE_TYPE, int> plan[] = {{FIRE, 6}, {FIRE, 18}, {WOOD, 4},
                                                   {ICE, 4},  {ICE, 12},  {WOOD, 14}};
    for (const auto& [type, p] : plan) build(type, p);
    seconds(28);
    const nlohmann::json state = nlohmann::json::parse(BattleStateDump::toJson(*scene));
    EXPECT_TRUE(state["obstacles"].empty()) << state.dump();
    EXPECT_EQ(state["brokenFraiseCount"], 2);
    EXPECT_EQ(state["defensiveCount"], 6);
    EXPECT_EQ(state["twoCount"], 1);
    ASSERT_EQ(state["defensives"].size(), 6u);
    EXPECT_EQ(state["defensives"][2]["location"], 4);
    EXPECT_EQ(state["defensives"][2]["isIcewood"], true);
    EXPECT_EQ(state["defensives"][2]["hp"], 1500);
    EXPECT_TRUE(BattleField().isLatticeWoodType(10));  // lane 4 below field row 1
    EXPECT_FALSE(BattleField().isFraiseLoaction(19));
}

}  // namespace
