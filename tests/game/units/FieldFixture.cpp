/*
 * Starts a battle and lets tests place bars by simulated touches, then read the outcome back. The
 * accessors fetch the managers from static members of GameScene, so startField comes first and
 * asserts that both exist. A drag turns a lattice point into a position and passes it to dragFrom,
 * which runs one frame after each touch so that the battle handles the steps separately.
 */
#include "tests/game/units/FieldFixture.h"

#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/FieldTables.h"
#include "game/layout/VisibleRect.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/FraiseManager.h"
#include "game/units/HpProgress.h"

void FieldFixture::SetUp() {
    BattleFixture::SetUp();
    useResources(resourcesRoot());
}

void FieldFixture::startField(int level) {
    start(level);
    ASSERT_NE(lattice(), nullptr);
    ASSERT_NE(fraises(), nullptr);
}

DefensiveManager* FieldFixture::lattice() {
    return GameScene::m_defensiveManager;
}

FraiseManager* FieldFixture::fraises() {
    return GameScene::m_fraiseManager;
}

ke::Vec2 FieldFixture::point(int p) {
    return VisibleRect::center() + LATTICE_POSITIONS[p];
}

void FieldFixture::drag(DEFENSIVE_TYPE type, int p, float move, float lift) {
    dragFrom(type, point(p) + ke::Vec2(-10, -20), move, lift);
}

void FieldFixture::dragFrom(DEFENSIVE_TYPE type, const ke::Vec2& at, float move, float lift) {
    lattice()->setDefensiveType(type);
    touchDown(at.x, at.y);
    frames(1);
    touchMove(at.x + move, at.y);
    frames(1);
    touchUp(at.x + lift, at.y);
    frames(1);
}

Defensive* FieldFixture::on(int p) {
    for (Defensive* defensive : lattice()->getDefensives()) {
        // A hidden bar is passed over, so the result can be null although the list holds a bar for
        // p.
        if (defensive->getDefensiveLocation() == p && defensive->isVisible()) return defensive;
    }
    return nullptr;
}

void FieldFixture::setEnergy(int energy) {
    // Taking away the whole present energy first makes the result independent of what was there.
    items()->reduceEnergyHp(items()->getEnergyHp());
    items()->plusEnergyHp(energy, ke::Vec2(0, 0));
}

float FieldFixture::energyShown() {
    for (ke::Node* child : items()->getChildren()) {
        auto* bar = dynamic_cast<HpProgress*>(child);
        // The energy bar is told from other children by its total, the maximum energy; -1 means
        // none matched.
        if (bar && bar->getTotalProgress() == static_cast<float>(items()->getMaxEnergyHp()))
            return bar->getCurrentProgress();
    }
    return -1;
}
