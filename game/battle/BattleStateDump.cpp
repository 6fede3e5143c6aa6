/*
 * Collects the figures of the running battle into one JSON string. They come from the managers in
 * GameScene's static pointers, the scheduler and BattleField, not from the scene argument, which
 * goes unused. If either manager is missing, the object holds just the scene name, the level and
 * the save.
 */
#include "game/battle/BattleStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "game/battle/BattleField.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/units/EnemyManager.h"

namespace {

nlohmann::json saveOf(const Userdata& save) {
    nlohmann::json props = nlohmann::json::array();
    // Slot 0 is skipped, so prop[5] stands at index 4 of the array.
    for (int i = 1; i < Userdata::PROP_SLOTS; ++i) props.push_back(save.prop[i]);
    // The JSON library turns a brace list into an object when each item is a pair starting with a
    // string. The outer list therefore becomes an object, while the two chip numbers stay an
    // array.
    return {{"money", save.money},
            {"props", props},
            {"propHp", save.propHp},
            {"chips", {save.chip[1], save.chip[2]}},
            {"grades", {save.strengthenLv[1], save.strengthenLv[2]}}};
}

}  // namespace

std::string BattleStateDump::toJson(const GameScene&) {
    // The managers the scene published are those of the battle that is running.
    const ItemManager* items = GameScene::m_itemManager;
    const EnemyManager* enemies = GameScene::m_enemyManager;
    nlohmann::json state = {{"scene", "GameScene"}, {"level", DataInit::sharedData()->getGameLevel()}};
    if (items && enemies) {
        state["clock"] = items->getClock().text();
        state["crystalHp"] = items->getCrystalHp();
        state["maxCrystalHp"] = items->getMaxCrystalHp();
        state["energyHp"] = items->getEnergyHp();
        state["maxEnergyHp"] = items->getMaxEnergyHp();
        state["wave"] = enemies->getWave();
        state["waves"] = enemies->getPcCount();
        state["enemiesAlive"] = enemies->getMCount();
        state["isLevelWon"] = items->getIsLevelWon();
        state["isEnemyPaused"] = items->getIsEnemyPaused();
        state["phase"] = BattleState::nameOf(items->getState().phase());
        state["timeScale"] = ke::Director::getInstance()->getScheduler()->getTimeScale();
        state["taskCount"] = items->getTaskCount();
        state["tasksDone"] = items->getTasks().doneIds();
        state["awaiting"] = items->getAwaitedScreen();
        // Merges the field's keys into the same object; a key already set above would be
        // overwritten.
        state.update(BattleField().state());
    }
    state["save"] = saveOf(*Userdata::sharedUserdata());
    return state.dump();
}
