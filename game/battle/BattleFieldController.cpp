/*
 * Passes the units' calls on to the battle's ItemManager, so that units depend on the
 * FieldController interface alone. Most methods forward their arguments unchanged and a few fix an
 * argument or combine two calls. The object holds only a reference, so the ItemManager must
 * outlive it.
 */
#include "game/battle/BattleFieldController.h"

#include "game/battle/GameFlags.h"
#include "game/battle/ItemManager.h"

int BattleFieldController::getEnergyHp() const {
    return m_items.getEnergyHp();
}

void BattleFieldController::setEnergyProgress(int value) {
    m_items.setEnergyProgress(value);
}

void BattleFieldController::reduceEnergyHp(int amount) {
    m_items.reduceEnergyHp(amount);
}

void BattleFieldController::energyShortWarning() {
    m_items.energyShortWarning();
}

void BattleFieldController::plusEnergyHp(int amount, const ke::Vec2& from) {
    m_items.plusEnergyHp(amount, from);
}

int BattleFieldController::getCrystalHp() const {
    return m_items.getCrystalHp();
}

void BattleFieldController::reduceCrystalHp(int damage) {
    m_items.reduceCrystalHp(damage);
}

bool BattleFieldController::getIsEnemyPaused() const {
    return m_items.getIsEnemyPaused();
}

bool BattleFieldController::getIsLevelWon() const {
    return m_items.getIsLevelWon();
}

bool BattleFieldController::getIsSpeedUp() const {
    return m_items.getIsSpeedUp();
}

void BattleFieldController::setIsExistEnemy(bool exist) {
    m_items.setIsExistEnemy(exist);
}

// Reads the count and writes it back one higher, so a call stands for exactly one broken obstacle.
void BattleFieldController::countBrokenFraise() {
    m_items.setBrokenFraiseCount(m_items.getBrokenFraiseCount() + 1);
}

void BattleFieldController::updatePC(int wave) {
    m_items.updatePC(wave, 0);
}

void BattleFieldController::completeTask(int id) {
    m_items.completeTask(id);
}

void BattleFieldController::setLevelWon() {
    m_items.setIsLevelWon(true);
}

void BattleFieldController::runWinStar() {
    m_items.runWinStar();
}

// Enemies are paused first, so they already stand still when the end layer is requested.
void BattleFieldController::showWonResult() {
    m_items.pauseEnemy();
    m_items.toEndLyaer(GAME_END_WON);
}

// The controller is itself a node, so effects added here become its children.
ke::Node* BattleFieldController::effectLayer() {
    return &m_items;
}
