/*
 * Plays the building of bars on the lattice by simulated touches and checks what stands, what it
 * cost and what was counted. Placing starts each test with full energy; Dragging and Combining run
 * it over tables of finger movements and pairs of elements. A touch starts a bar, moving draws it,
 * and lifting the finger builds or drops it, with a frame run before most checks so that the field
 * and the energy bar can follow. Walls begins with prebuilt bars instead and covers damage,
 * breaking and upgrades.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/battle/BattleField.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/HpProgress.h"
#include "tests/game/units/FieldFixture.h"

namespace {

constexpr DEFENSIVE_TYPE ICE = DEFENSIVE_TYPE_ICE;
constexpr DEFENSIVE_TYPE FIRE = DEFENSIVE_TYPE_FIRE;
constexpr DEFENSIVE_TYPE WOOD = DEFENSIVE_TYPE_WOOD;

// Starts a field with full energy and keeps that amount in `energy`, so tests can state a cost as
// a difference from it. The frame after setEnergy comes before the reading, so the baseline is the
// amount the running battle holds.
class Placing : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        startField();
        setEnergy(items()->getMaxEnergyHp());
        frames(1);
        energy = items()->getEnergyHp();
    }
    int energy = 0;
};

TEST_F(Placing, ATapThatNeverMovesAddsNothingAndLeavesTheBarsAlone) {
    build(WOOD, 8);
    ASSERT_NE(on(8), nullptr);
    const ke::Vec2 at = point(20) + ke::Vec2(-10, -20);
    // No touchMove follows, so the finger goes down and up on the same spot. The wood bar on point
    // 8 must stay the only one, and the 50 missing from the energy is its cost alone.
    touchDown(at.x, at.y);
    frames(1);
    touchUp(at.x, at.y);
    frames(1);
    EXPECT_EQ(lattice()->getDefensives().size(), 1u);
    EXPECT_EQ(lattice()->getDefensiveCount(), 1);
    EXPECT_EQ(on(8)->getDefensiveHp(), 1000);
    EXPECT_EQ(items()->getEnergyHp(), energy - 50);
    EXPECT_TRUE(lattice()->isReady());
}

// The finger goes down 10 left of point 8 (column 3) or of its neighbours; `move` and `lift` are
// measured from there. The bar is anchored 80 left of the finger and its middle snaps to a point.
struct DragCase {
    // Serves as the failure message and, with its spaces replaced, as the name of the test case,
    // so it must differ from the other names even after that.
    const char* name;
    int p;
    float move;
    float lift;
    int placedOn;  // 0: nothing is built
};

// Inherits the full energy and the baseline from Placing and adds one DragCase per run.
class Dragging : public Placing, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Dragging, PlacesTurnsOrCancels) {
    const DragCase& c = GetParam();
    drag(ICE, c.p, c.move, c.lift);
    frames(1);
    if (c.placedOn) {
        ASSERT_EQ(lattice()->getDefensives().size(), 1u) << c.name;
        EXPECT_EQ(lattice()->getDefensives()[0]->getDefensiveLocation(), c.placedOn) << c.name;
        // 150 is the price of an ice bar, taken once however far the finger went.
        EXPECT_EQ(items()->getEnergyHp(), energy - 150) << c.name;
        EXPECT_EQ(lattice()->getIceCount(), 1) << c.name;
    } else {
        // A dropped bar must leave no trace: no bar, no cost, no count and no entry in the info
        // array.
        EXPECT_TRUE(lattice()->getDefensives().empty()) << c.name;
        EXPECT_EQ(items()->getEnergyHp(), energy) << c.name;
        EXPECT_EQ(lattice()->getDefensiveCount(), 0) << c.name;
        EXPECT_TRUE(lattice()->getDefensiveInfoArray().empty()) << c.name;
    }
    EXPECT_EQ(energyShown(), static_cast<float>(items()->getEnergyHp())) << c.name;
    EXPECT_TRUE(lattice()->isReady()) << c.name;
}

// The lifts at -160 and -159 sit on either side of the limit: one point decides between nothing
// and a bar on point 8. A full turn to the left puts the bar two points lower, 8 to 6, which
// columns 1 and 2 have no room for.
INSTANTIATE_TEST_SUITE_P(Cases, Dragging,
                         ::testing::Values(DragCase{"to the right", 8, 1, 1, 8},
                                           DragCase{"far to the right", 8, 300, 300, 8},
                                           DragCase{"left and back less than 80", 8, -200, -200, 0},
                                           DragCase{"left and back exactly 80", 8, -200, -160, 0},
                                           DragCase{"left then 81 back turns right", 8, -200, -159, 8},
                                           DragCase{"far to the left", 8, -400, -400, 6},
                                           DragCase{"right then left turns round", 8, 1, -400, 6},
                                           DragCase{"turning left in column 2", 7, 1, -400, 0},
                                           DragCase{"turning left in column 1", 6, 1, -400, 0}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast is needed because isalnum is undefined for a
                             // negative char.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(Placing, TurningRightInColumnsFourAndFiveDestroysTheBarWithoutCost) {
    // Built to the left with its middle on point 9 (column 4), then finished to the right.
    dragFrom(WOOD, point(9) + ke::Vec2(170, -20), -170, 0);
    frames(1);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    // Column 5 lies too far right for a finger to start such a bar; the same turn on the layer.
    lattice()->addDefensive(WOOD, point(10) + ke::Vec2(90, 0), 2, false);
    // Works on the bar that addDefensive has just made current, so it has to follow that call
    // directly.
    DataInit::sharedData()->getCurrentDefensive()->setDefensiveTextureRect(1, 1.0f);
    frames(1);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    EXPECT_EQ(items()->getEnergyHp(), energy);
    EXPECT_EQ(energyShown(), static_cast<float>(energy));
}

TEST_F(Placing, TooLittleEnergyDestroysTheBarAndCostsNothing) {
    // One less than the 200 a fire bar costs, so it is refused at the very edge. The wood bar
    // afterwards still fits: 199 - 50 = 149.
    setEnergy(199);
    frames(1);
    build(FIRE, 8);
    frames(1);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    EXPECT_EQ(items()->getEnergyHp(), 199);
    EXPECT_EQ(energyShown(), 199.0f);
    EXPECT_EQ(lattice()->getFireCount(), 0);
    build(WOOD, 8);
    EXPECT_NE(on(8), nullptr);
    EXPECT_EQ(items()->getEnergyHp(), 149);
}

TEST_F(Placing, WhileDraggingTheEnergyBarPreviewsThePartDrawn) {
    // Raw touches carry no element, unlike build and drag, so it is chosen before the finger goes
    // down.
    lattice()->setDefensiveType(FIRE);
    const ke::Vec2 at = point(8) + ke::Vec2(-10, -20);
    touchDown(at.x, at.y);
    touchMove(at.x - 70, at.y);  // 90 of the bar's 180 points drawn
    frames(1);
    // Half of the bar is drawn, so half of the fire bar's 200 shows as spent: 200 × 90 / 180 =
    // 100.
    EXPECT_EQ(energyShown(), static_cast<float>(energy - 100));
    EXPECT_FALSE(lattice()->isReady());
    // A second finger is refused while the first one builds.
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 other = point(20);
    // The first argument is the finger's id. The view counts y from the top and the lattice points
    // from the bottom, hence 960 - y.
    view->handleTouchBegin(1, other.x, 960 - other.y);
    view->handleTouchMove(1, other.x + 100, 960 - other.y);
    view->handleTouchEnd(1, other.x + 100, 960 - other.y);
    EXPECT_EQ(lattice()->getDefensives().size(), 1u);
    EXPECT_FALSE(lattice()->isReady());
    // Lifting 200 to the left is too short for a turn, as in the Dragging table, so the bar is
    // dropped and the preview goes back to the full amount.
    touchUp(at.x - 200, at.y);
    frames(1);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    EXPECT_EQ(energyShown(), static_cast<float>(energy));
}

TEST_F(Placing, UnsuitablePointsRefuseTheBarAndCountsRiseOnlyForBuiltBars) {
    // Five attempts leave three bars: wood on 8, fire on 10 and ice on 6. The refused two must add
    // neither cost nor count.
    build(WOOD, 8);
    build(WOOD, 8);   // same element on the point
    build(FIRE, 9);   // beside it
    build(FIRE, 10);  // two columns over
    build(ICE, 6);
    frames(1);
    EXPECT_EQ(lattice()->getDefensives().size(), 3u);
    EXPECT_EQ(lattice()->getWoodCount(), 1);
    EXPECT_EQ(lattice()->getFireCount(), 1);
    EXPECT_EQ(lattice()->getIceCount(), 1);
    EXPECT_EQ(lattice()->getDefensiveCount(), 3);
    EXPECT_EQ(items()->getEnergyHp(), energy - 50 - 200 - 150);
    // A BattleField made on the spot reads the counters of the running battle, so it must agree
    // with the lattice.
    EXPECT_EQ(BattleField().latticeCounters().defensiveCount, 3);
}

TEST_F(Placing, APrebuiltBarCostsAndCountsNothingYetCombinesWithTheNext) {
    lattice()->addOriginalDefensive(WOOD, 8);
    EXPECT_EQ(items()->getEnergyHp(), energy);
    EXPECT_EQ(lattice()->getDefensiveCount(), 0);
    build(ICE, 8);
    ASSERT_NE(on(8), nullptr);
    EXPECT_TRUE(on(8)->getIsIcewood());
    EXPECT_EQ(lattice()->getDefensiveCount(), 1);
    // The prebuilt wood stays uncounted even after it becomes part of the wall; only the ice bar
    // and the combination are counted.
    EXPECT_EQ(lattice()->getWoodCount(), 0);
    EXPECT_EQ(lattice()->getIceCount(), 1);
    EXPECT_EQ(lattice()->getTwoCount(), 1);
    EXPECT_EQ(items()->getEnergyHp(), energy - 150);
}

// Compares frame pointers, which works because the cache hands out one stored frame for each name.
bool shows(const Defensive* bar, const char* frame) {
    return bar->getDefensiveSprite()->getSpriteFrame() ==
           ke::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

TEST_F(Placing, ATouchOnABarPressesItInsteadOfBuilding) {
    build(WOOD, 8);
    build(ICE, 18);
    Defensive* wood = on(8);
    touchDown(point(8).x, point(8).y);
    EXPECT_TRUE(shows(wood, "defensive_wood_1_press.png"));
    // Still ready means that the touch went to the bar and no new one was begun.
    EXPECT_TRUE(lattice()->isReady());
    touchUp(point(8).x, point(8).y);
    EXPECT_TRUE(shows(wood, "defensive_wood_1.png"));
    // Thin ice of grade 1 is touched on its upper half; below its middle the touch builds.
    Defensive* ice = on(18);
    touchDown(point(18).x, point(18).y + 5);
    EXPECT_TRUE(shows(ice, "defensive_ice_1_press.png"));
    touchUp(point(18).x, point(18).y + 5);
    touchDown(point(18).x, point(18).y - 10);
    // The ice keeps its normal picture and the lattice is busy, so this touch started a bar
    // instead of pressing one.
    EXPECT_TRUE(shows(ice, "defensive_ice_1.png"));
    EXPECT_FALSE(lattice()->isReady());
    touchUp(point(18).x, point(18).y - 10);
    // A bar that was never drawn is dropped as the finger lifts, with no frame needed in between.
    EXPECT_TRUE(lattice()->isReady());
}

TEST_F(Placing, AStopSignWarnsWhileTheBarIsDraggedWhereItMayNotStand) {
    build(WOOD, 8);
    lattice()->setDefensiveType(WOOD);
    const ke::Vec2 at = point(8) + ke::Vec2(-10, -20);
    touchDown(at.x, at.y);
    touchMove(at.x + 1, at.y);
    // Taken during the drag, while the bar is still the current one; the pointer is used again
    // after the next move.
    Defensive* dragged = DataInit::sharedData()->getCurrentDefensive();
    ke::Node* sign = dragged->getChildByTag(Defensive::TAG_WARNING);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getPosition(), point(8) + ke::Vec2(-60, 40));
    // Dragged back far enough to turn round, its middle would land on point 6, where wood may stand.
    touchMove(at.x - 200, at.y);
    EXPECT_EQ(dragged->getChildByTag(Defensive::TAG_WARNING), nullptr);
    // A lift at -400 completes the turn to the left and builds on point 6, as in the Dragging
    // table. The sign must not come back on the finished bar.
    touchUp(at.x - 400, at.y);
    frames(1);
    EXPECT_NE(on(6), nullptr);
    EXPECT_EQ(on(6)->getChildByTag(Defensive::TAG_WARNING), nullptr);
}

// Two elements built in this order on one point; `icewood` says whether they form a wall or blow
// up.
struct TwoCase {
    DEFENSIVE_TYPE first;
    DEFENSIVE_TYPE second;
    bool icewood;
};

class Combining : public Placing, public ::testing::WithParamInterface<TwoCase> {};

TEST_P(Combining, WoodAndIceMakeAWallFireBlastsAndClearsThePoint) {
    const TwoCase& c = GetParam();
    build(c.first, 8);
    build(c.second, 8);
    frames(1);
    EXPECT_EQ(lattice()->getTwoCount(), 1);
    if (c.icewood) {
        Defensive* wall = on(8);
        ASSERT_NE(wall, nullptr);
        EXPECT_TRUE(wall->getIsIcewood());
        // A plain wood bar of grade 1 has 1000; the ice adds half as much again, and the bar's
        // total has to grow with it.
        EXPECT_EQ(wall->getDefensiveHp(), 1500);
        EXPECT_EQ(wall->getHpBar()->getTotalProgress(), 1500.0f);
        // The ice stays in the list as part of the wall, but hidden and closed to touches, so the
        // wall is seen and pressed as one.
        EXPECT_EQ(lattice()->getDefensives().size(), 2u);
        for (Defensive* bar : lattice()->getDefensives()) {
            if (bar->getDefensiveType() == ICE) {
                EXPECT_FALSE(bar->isVisible());
                EXPECT_FALSE(bar->getIsTouch());
            }
        }
        // Point 8 covers lattice cells 9 and 10: walls for the enemies of field cells 15 and 16.
        EXPECT_EQ(lattice()->getLatticeType(15), 4);
        EXPECT_EQ(lattice()->getLatticeType(16), 4);
        // An ice-wood wall counts as wood for the enemies. Cell 17 lies just beyond its two cells
        // and must stay open.
        EXPECT_TRUE(BattleField().isLatticeWoodType(15));
        EXPECT_FALSE(BattleField().isLatticeWoodType(17));
    } else {
        // Gives the blast a second frame to clear both bars and their entries from the arrays.
        frames(1);
        EXPECT_TRUE(lattice()->getDefensives().empty());
        EXPECT_TRUE(lattice()->getLatticeInfoArray().empty());
        EXPECT_TRUE(lattice()->getDefensiveInfoArray().empty());
        EXPECT_EQ(lattice()->getLatticeType(15), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, Combining,
                         ::testing::Values(TwoCase{WOOD, ICE, true}, TwoCase{ICE, WOOD, true},
                                           TwoCase{FIRE, WOOD, false}, TwoCase{WOOD, FIRE, false},
                                           TwoCase{FIRE, ICE, false}, TwoCase{ICE, FIRE, false}));

TEST_F(Placing, ABarLetGoWhileTheBattleIsFrozenIsDroppedAndTheNextTouchBuildsItsOwn) {
    const ke::Vec2 first = point(8) + ke::Vec2(-10, 0);
    touchDown(first.x, first.y);
    touchMove(first.x + 1, first.y);
    frames(1);
    // The pause comes between drawing and lifting, so the lift reaches a frozen battle and must
    // not leave the lattice waiting for it.
    items()->gamePause();  // the pause list or a pack opens over the drag
    touchUp(first.x + 1, first.y);
    frames(1);
    items()->gameResume();
    frames(1);
    EXPECT_TRUE(lattice()->isReady());

    const ke::Vec2 second = point(20) + ke::Vec2(-10, 0);
    touchDown(second.x, second.y);
    touchMove(second.x + 1, second.y);
    frames(1);
    touchUp(second.x + 1, second.y);
    frames(2);
    // Were the first bar still current, the second touch could finish it here on point 8 instead
    // of building on 20.
    EXPECT_EQ(on(8), nullptr);
    EXPECT_NE(on(20), nullptr);
    EXPECT_EQ(lattice()->getDefensives().size(), 1u);
    // A single charge of 200: the dropped bar cost nothing.
    EXPECT_EQ(items()->getEnergyHp(), energy - 200);
}

TEST_F(Placing, AThirdBarOnAPointIsRefused) {
    build(WOOD, 8);
    build(ICE, 8);
    build(FIRE, 8);
    frames(1);
    // The two bars are the wood and the ice of the wall already standing there.
    EXPECT_EQ(lattice()->getDefensives().size(), 2u);
    EXPECT_EQ(lattice()->getFireCount(), 0);
}

TEST_F(Placing, BreakingAnIcewoodWallTakesItsIceWithIt) {
    build(WOOD, 8);
    build(ICE, 8);
    // Exactly the hit points of a grade 1 ice-wood wall, so one blow brings it to zero.
    on(8)->reduceHp(1500);
    frames(2);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    EXPECT_TRUE(lattice()->getDefensiveInfoArray().empty());
    EXPECT_FALSE(BattleField().isLatticeWoodType(15));
    // Removing bars lowers no counter.
    EXPECT_EQ(lattice()->getDefensiveCount(), 2);
}

// Closes all six lanes below field row 3 with two wood bars and one ice bar. They are prebuilt, so
// they need no energy and leave the counters at zero.
class Walls : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        startField();
        lattice()->addOriginalDefensive(WOOD, 11);
        lattice()->addOriginalDefensive(WOOD, 13);
        lattice()->addOriginalDefensive(ICE, 15);
    }
    // Needs a bar on the point, as the result of `on` is used unchecked.
    static int hpOn(int p) { return on(p)->getDefensiveHp(); }
};

TEST_F(Walls, AnEnemyStrikesTheWoodCoveringItsLaneBelowIt) {
    struct Case {
        int cell;
        int hp11, hp13;
    };
    // Field row 3: lanes 1..6 are cells 19..24. Point 11 covers lanes 1-2, 13 lanes 3-4, 15 lanes 5-6.
    for (const Case& c : {Case{19, 900, 1000}, Case{20, 800, 1000}, Case{21, 800, 900}, Case{22, 800, 800},
                          Case{23, 800, 800}, Case{24, 800, 800}, Case{13, 800, 800}}) {
        // The damage adds up from case to case, so their order matters: cells 19 and 20 both hit
        // point 11, 1000 to 900 to 800. Ice is no wall, so 23 and 24 change nothing, and cell 13
        // lies in row 2 with no bar below it.
        BattleField().reduceDefensiveHp(c.cell, 100);
        EXPECT_EQ(hpOn(11), c.hp11) << c.cell;
        EXPECT_EQ(hpOn(13), c.hp13) << c.cell;
        EXPECT_EQ(hpOn(15), 1000) << c.cell;
    }
}

TEST_F(Walls, AWallAtNoHitPointsBreaksAndOpensTheLane) {
    EXPECT_TRUE(BattleField().isLatticeWoodType(19));
    // The first blow leaves 1000 - 600 = 400 and brings up the hit point bar; the second takes
    // more than is left.
    BattleField().reduceDefensiveHp(19, 600);
    EXPECT_TRUE(on(11)->getHpBar()->isVisible());
    BattleField().reduceDefensiveHp(19, 600);
    // The wall is marked at once but stays on its point until the next frame, so this check has to
    // come before it.
    EXPECT_TRUE(on(11)->dead);
    frames(1);
    EXPECT_EQ(on(11), nullptr);
    EXPECT_FALSE(BattleField().isLatticeWoodType(19));
    EXPECT_TRUE(BattleField().isLatticeWoodType(21));
}

TEST_F(Walls, UpgradingWoodKeepsItsDamage) {
    Defensive* hurt = on(11);
    hurt->reduceHp(500);
    hurt->upgradeDefensive();
    // The upgrade raises the limit from 1000 to 2000 and keeps the 500 lost: 2000 - 500 = 1500.
    EXPECT_EQ(hurt->getDefensiveHp(), 1500);
    EXPECT_EQ(hurt->getHpBar()->getTotalProgress(), 2000.0f);
    EXPECT_EQ(hurt->getHpBar()->getCurrentProgress(), 1500.0f);
    EXPECT_TRUE(hurt->getHpBar()->isVisible());
    Defensive* whole = on(13);
    whole->upgradeDefensive();
    EXPECT_EQ(whole->getDefensiveHp(), 2000);
    EXPECT_FALSE(whole->getHpBar()->isVisible());
    whole->upgradeDefensive();
    // Already at grade 3, the bar ignores this call. The upgrades counted are one on `hurt` and
    // two on `whole`.
    whole->upgradeDefensive();
    EXPECT_EQ(whole->getDefensiveGrade(), 3);
    EXPECT_EQ(whole->getDefensiveHp(), 3000);
    EXPECT_EQ(lattice()->getUpgradeCount(), 3);
    EXPECT_EQ(lattice()->getUpgrade3Count(), 1);
}

TEST_F(Walls, IcewoodOfGradeThreeHoldsFourThousandFiveHundred) {
    lattice()->addOriginalDefensive(ICE, 11);
    Defensive* wall = on(11);
    ASSERT_TRUE(wall->getIsIcewood());
    wall->upgradeIcewood();
    wall->upgradeIcewood();
    // Two upgrades reach grade 3, with 3 × 1500 = 4500 hit points; this third one changes nothing.
    wall->upgradeIcewood();
    EXPECT_EQ(wall->getIcewoodGrade(), 3);
    EXPECT_EQ(wall->getDefensiveHp(), 4500);
    EXPECT_EQ(wall->getHpBar()->getTotalProgress(), 4500.0f);
    // Upgrades of ice-wood are not counted with those of single bars.
    EXPECT_EQ(lattice()->getUpgradeCount(), 0);
}

}  // namespace
