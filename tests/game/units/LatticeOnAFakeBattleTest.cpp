/*
 * Runs the real lattice manager without a battle around it, to check paying, counting and
 * reporting of bars. FieldLinks joins the lattice to a controller that keeps an energy value and
 * records the requests, and to a listener that stores the events in order. A test sets the energy
 * first, then builds a bar, and compares what the two fakes recorded with the lattice's own
 * counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/FieldTables.h"
#include "game/layout/VisibleRect.h"
#include "game/support/GameStoreTest.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/FieldController.h"
#include "game/units/FieldEvents.h"
#include "game/units/FieldLinks.h"

namespace {

// A controller that only keeps the energy and writes down what the lattice asked of it.
class FakeController : public FieldController {
  public:
    int getEnergyHp() const override { return energy; }
    void setEnergyProgress(int value) override { previews.push_back(value); }
    void reduceEnergyHp(int amount) override {
        // Energy stops at zero, while `paid` records the amount asked for, including a request of
        // 0.
        energy = std::max(0, energy - amount);
        paid.push_back(amount);
    }
    void energyShortWarning() override { ++warnings; }
    void plusEnergyHp(int amount, const ke::Vec2&) override { energy += amount; }
    int getCrystalHp() const override { return 500; }
    void reduceCrystalHp(int) override {}
    bool getIsEnemyPaused() const override { return false; }
    bool getIsLevelWon() const override { return false; }
    bool getIsSpeedUp() const override { return false; }
    void setIsExistEnemy(bool) override {}
    void countBrokenFraise() override {}
    void updatePC(int) override {}
    void completeTask(int) override {}
    void setLevelWon() override {}
    void runWinStar() override {}
    void showWonResult() override {}
    ke::Node* effectLayer() override { return nullptr; }

    int energy = 0;
    std::vector<int> previews;
    std::vector<int> paid;
    int warnings = 0;
};

class RecordingEvents : public FieldEvents {
  public:
    void fieldEvent(const FieldEvent& event) override { heard.push_back(event); }
    bool barsTakeTouches() const override { return true; }

    std::vector<FieldEvent> heard;
};

// A lattice layer of its own, linked to the fake controller and nothing else of a battle.
class LatticeOnAFakeBattle : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        useResources(resourcesRoot());
        ke::Director::getInstance()->reset();
        ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("defensive.plist", "defensive.png");
        lattice = DefensiveManager::create();
        ASSERT_NE(lattice, nullptr);
        // The layer is not added to a scene, so the fixture holds a reference of its own and gives
        // it back in TearDown.
        lattice->retain();
        FieldLinks links;
        links.lattice = lattice;
        // The lattice receives plain pointers to members of the fixture. They stay valid for as
        // long as it needs them, because TearDown releases the lattice before the members are
        // destroyed.
        links.controller = &controller;
        links.events = &events;
        lattice->setLinks(links);
    }

    void TearDown() override {
        lattice->release();
        ke::Director::getInstance()->reset();
        GameStoreTest::TearDown();
    }

    // A bar of `type` dragged out in full to the right onto point p.
    Defensive* build(DEFENSIVE_TYPE type, int p) {
        // The drag starts 90 points, one lane's width, to the left of the lattice point, so that a
        // bar pulled to the right is centred on it.
        const ke::Vec2 at = VisibleRect::center() + LATTICE_POSITIONS[p] - ke::Vec2(90, 0);
        lattice->addDefensive(type, at, 1, false);
        // A refused bar is noticed by the list being empty, so this tells a refusal only for the
        // first bar of a test.
        if (lattice->getDefensives().empty()) return nullptr;
        Defensive* bar = lattice->getDefensives().back();
        // Adding only begins the bar. Stretching it to its full length, 1.0 in direction 1,
        // completes the drag, and a bar counts as standing only from then on.
        bar->setDefensiveTextureRect(1, 1.0f);
        return bar;
    }

    DefensiveManager* lattice = nullptr;
    FakeController controller;
    RecordingEvents events;
};

TEST_F(LatticeOnAFakeBattle, ABarIsPaidForOnceItStandsAndIsReportedPlaced) {
    controller.energy = 500;
    Defensive* bar = build(DEFENSIVE_TYPE_ICE, 8);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getDefensiveLocation(), 8);
    EXPECT_FALSE(bar->dead);
    // An ice bar costs 150: one payment, which takes 500 down to 350.
    EXPECT_EQ(controller.paid, std::vector<int>{150});
    EXPECT_EQ(controller.energy, 350);
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].kind, FieldEvent::Kind::BAR_PLACED);
    EXPECT_EQ(events.heard[0].location, 8);
    EXPECT_EQ(events.heard[0].type, DEFENSIVE_TYPE_ICE);
    EXPECT_EQ(lattice->counters().iceCount, 1);
    EXPECT_EQ(lattice->counters().defensiveCount, 1);

    // The upgrade is reported as an event of its own, after the placement already in the list.
    bar->upgradeDefensive();
    ASSERT_EQ(events.heard.size(), 2u);
    EXPECT_EQ(events.heard[1].kind, FieldEvent::Kind::BAR_UPGRADED);
}

TEST_F(LatticeOnAFakeBattle, TooLittleEnergyDestroysTheBarWithTheWarningAndCostsNothing) {
    controller.energy = 100;
    Defensive* bar = build(DEFENSIVE_TYPE_ICE, 8);
    ASSERT_NE(bar, nullptr);
    // The bar costs 150 and only 100 is there. The refused bar is still returned, marked dead, so
    // the null check before this passes.
    EXPECT_TRUE(bar->dead);
    EXPECT_EQ(controller.warnings, 1);
    EXPECT_EQ(controller.paid, std::vector<int>{0}) << "only the display is put right";
    EXPECT_EQ(controller.energy, 100);
    // A bar that could not be paid for is neither reported as placed nor counted.
    EXPECT_TRUE(events.heard.empty());
    EXPECT_EQ(lattice->counters().defensiveCount, 0);
}

}  // namespace
