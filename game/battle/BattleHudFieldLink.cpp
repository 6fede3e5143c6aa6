#include "game/battle/BattleHudFieldLink.h"

// The battle scene builds no lattice layer yet (GameScene's pointer stays null), so the build choice
// is kept here and there are no bars to describe, upgrade, remove or add.

void BattleHudFieldLink::setDefensiveType(DEFENSIVE_TYPE type) {
    m_type = type;
}

DEFENSIVE_TYPE BattleHudFieldLink::getDefensiveType() const {
    return m_type;
}

bool BattleHudFieldLink::describe(ke::Node*, BattleHudBar&) const {
    return false;
}

void BattleHudFieldLink::upgrade(ke::Node*) {}

void BattleHudFieldLink::remove(ke::Node*) {}

void BattleHudFieldLink::addBar(DEFENSIVE_TYPE, const ke::Vec2&) {}
