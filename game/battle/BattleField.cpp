/*
 * Answers questions about the running battle's lattice and obstacle layers by asking the managers
 * that GameScene points to. The class keeps no state: each method looks the pointer up anew, so
 * any BattleField object, even a temporary one, gives the same answers and follows a layer being
 * built or taken down. Walls and obstacles go to the steering code, counters and nodes to the
 * battle controller's side, and state() gathers everything into one JSON object. Apart from the
 * strike and the placing of the starting bars, the methods only read.
 */
#include "game/battle/BattleField.h"

#include <nlohmann/json.hpp>

#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Fraise.h"
#include "game/units/FraiseManager.h"

bool BattleField::isLatticeWoodType(int n) const {
    const DefensiveManager* lattice = GameScene::m_defensiveManager;
    return lattice && lattice->isLatticeWoodType(n);
}

bool BattleField::isFraiseLoaction(int cell) const {
    const FraiseManager* fraises = GameScene::m_fraiseManager;
    return fraises && fraises->isFraiseLoaction(cell);
}

LatticeCounters BattleField::latticeCounters() const {
    const DefensiveManager* lattice = GameScene::m_defensiveManager;
    return lattice ? lattice->counters() : LatticeCounters{};
}

int BattleField::fraiseCount() const {
    const FraiseManager* fraises = GameScene::m_fraiseManager;
    return fraises ? fraises->getFraiseCount() : 0;
}

void BattleField::reduceDefensiveHp(int cell, int damage) const {
    if (DefensiveManager* lattice = GameScene::m_defensiveManager) lattice->reduceDefensiveHp(cell, damage);
}

// The return converts the manager to its Node base, which needs the full class definition from the
// includes above; a null pointer stays null through the conversion.
ke::Node* BattleField::latticeLayer() const {
    return GameScene::m_defensiveManager;
}

ke::Node* BattleField::fraiseLayer() const {
    return GameScene::m_fraiseManager;
}

// Nothing here remembers an earlier call, so a second one would hand the same bars to the lattice
// again.
void BattleField::setOriginalDefensive() const {
    DefensiveManager* lattice = GameScene::m_defensiveManager;
    if (!lattice) return;
    const DataInit* data = DataInit::sharedData();
    // One setting can place up to three bars, one for each element, and a location of 0 or less
    // means none. Fire 4, ice 0 and wood 9 place a fire bar at 4 and a wood bar at 9.
    for (LevelSetting* setting : data->getLevelSettingArray(data->getGameLevel())) {
        if (setting->getFireLocation() > 0)
            lattice->addOriginalDefensive(DEFENSIVE_TYPE_FIRE, setting->getFireLocation());
        if (setting->getIceLocation() > 0)
            lattice->addOriginalDefensive(DEFENSIVE_TYPE_ICE, setting->getIceLocation());
        if (setting->getWoodLocation() > 0)
            lattice->addOriginalDefensive(DEFENSIVE_TYPE_WOOD, setting->getWoodLocation());
    }
}

nlohmann::json BattleField::state() const {
    // Made an array explicitly, so that a battle without bars reports [] and not null.
    nlohmann::json defensives = nlohmann::json::array();
    if (const DefensiveManager* lattice = GameScene::m_defensiveManager) {
        for (const Defensive* bar : lattice->getDefensives()) {
            // Each inner pair begins with a string, which makes the JSON library build an object
            // from the list and not a nested array.
            defensives.push_back({{"location", bar->getDefensiveLocation()},
                                  {"type", bar->getDefensiveType()},
                                  {"grade", bar->getDefensiveGrade()},
                                  {"isIcewood", bar->getIsIcewood()},
                                  {"icewoodGrade", bar->getIcewoodGrade()},
                                  {"hp", bar->getDefensiveHp()}});
        }
    }
    nlohmann::json obstacles = nlohmann::json::array();
    if (const FraiseManager* fraises = GameScene::m_fraiseManager) {
        for (const Fraise* fraise : fraises->getFraises()) {
            obstacles.push_back({{"type", fraise->getFraiseType()},
                                 {"location", fraise->getFraiseLocation()},
                                 {"hp", fraise->getFraiseHp()}});
        }
    }
    // Read through latticeCounters(), so the counter keys are present, with zeros, even when there
    // is no lattice layer.
    const LatticeCounters counters = latticeCounters();
    const ItemManager* items = GameScene::m_itemManager;
    return {{"defensives", defensives},
            {"obstacles", obstacles},
            {"brokenFraiseCount", items ? items->getBrokenFraiseCount() : 0},
            {"defensiveCount", counters.defensiveCount},
            {"upgradeCount", counters.upgradeCount},
            {"upgrade3Count", counters.upgrade3Count},
            {"woodCount", counters.woodCount},
            {"fireCount", counters.fireCount},
            {"iceCount", counters.iceCount},
            {"twoCount", counters.twoCount}};
}
