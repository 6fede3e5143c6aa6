/*
 * Passes the display's field calls on to the lattice manager held by GameScene, which is looked up
 * anew on each call, so no pointer to it is kept here. Units arrive as plain nodes and are cast to
 * Defensive; for null or another kind of node, describe returns false and upgrade and remove do
 * nothing.
 */
#include "game/battle/BattleHudFieldLink.h"

#include "game/battle/GameScene.h"
#include "game/data/DataInit.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"

namespace {

DefensiveManager* lattice() {
    return GameScene::m_defensiveManager;
}

Defensive* barOf(ke::Node* unit) {
    return dynamic_cast<Defensive*>(unit);
}

}  // namespace

void BattleHudFieldLink::setDefensiveType(DEFENSIVE_TYPE type) {
    m_type = type;
    if (DefensiveManager* manager = lattice()) manager->setDefensiveType(type);
}

DEFENSIVE_TYPE BattleHudFieldLink::getDefensiveType() const {
    const DefensiveManager* manager = lattice();
    // The manager's own type wins once there is one; m_type answers only without it.
    return manager ? manager->getDefensiveType() : m_type;
}

bool BattleHudFieldLink::describe(ke::Node* unit, BattleHudBar& bar) const {
    const Defensive* defensive = barOf(unit);
    if (!defensive) return false;
    bar.type = defensive->getDefensiveType();
    bar.grade = defensive->getDefensiveGrade();
    bar.isIcewood = defensive->getIsIcewood();
    bar.icewoodGrade = defensive->getIcewoodGrade();
    bar.position = defensive->getDefensivePosition();
    // Zero and negative locations both become 0, the value for a bar on no lattice point, which
    // canAdd refuses without asking the manager.
    bar.location = defensive->getDefensiveLocation() > 0 ? defensive->getDefensiveLocation() : 0;
    return true;
}

void BattleHudFieldLink::upgrade(ke::Node* unit) {
    Defensive* defensive = barOf(unit);
    if (!defensive) return;
    if (defensive->getIsIcewood()) {
        defensive->upgradeIcewood();
    } else {
        defensive->upgradeDefensive();
    }
}

void BattleHudFieldLink::remove(ke::Node* unit) {
    if (Defensive* defensive = barOf(unit)) defensive->dead = true;
}

bool BattleHudFieldLink::canAdd(DEFENSIVE_TYPE type, int location) const {
    const DefensiveManager* manager = lattice();
    return manager && location > 0 && manager->isLocationSuitable(location, type);
}

void BattleHudFieldLink::addBar(DEFENSIVE_TYPE type, const ke::Vec2& at) {
    DefensiveManager* manager = lattice();
    if (!manager) return;
    manager->addDefensive(type, at, 1, false);
    if (Defensive* current = DataInit::sharedData()->getCurrentDefensive())
        current->setDefensiveTextureRect(1, 1);
}
