/*
 * Gives the tutorial its access to the battle: it reads energy, crystal, wave and enemy numbers,
 * freezes and resumes play, and moves the key focus. Calls go to the ItemManager, the HUD or
 * GameScene's enemy manager, and no battle state is kept here.
 */
#include "game/battle/BattleGuideLink.h"

#include "game/battle/BattleField.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/units/EnemyManager.h"

ke::Node* BattleGuideLink::layer() const {
    return &m_items;
}

// The flag and the schedulers change together: the flag tells those who ask the controller, while
// the second step stops or restarts what already runs on the enemy and obstacle layers. The
// lattice layer is not touched.
void BattleGuideLink::freezeEnemies(bool frozen) {
    const GAME_FLAG flag = frozen ? GAME_FLAG_PAUSE : GAME_FLAG_RESUME;
    m_items.setIsEnemyPaused(frozen);
    m_items.operateAllSchedulerAndActions(GameScene::m_enemyManager, flag);
    m_items.operateAllSchedulerAndActions(BattleField().fraiseLayer(), flag);
}

void BattleGuideLink::resumeBattle() {
    m_items.gameResume();
}

// The battle's phase says whether a tutorial step may start: only while the battle plays, never under
// a pause, a pack, the pause list, a time-out, a lost crystal or a win.
bool BattleGuideLink::goesOn() const {
    return m_items.takes(BattleInput::TUTORIAL);
}

// The list is looked up by tag on the scene, beside the controller's layer and not under it; a
// layer without a parent counts as closed.
bool BattleGuideLink::isPauseListOpen() const {
    const ke::Node* scene = m_items.getParent();
    return scene && scene->getChildByTag(HudActions::TAG_PAUSE_LIST);
}

int BattleGuideLink::getEnergyHp() const {
    return m_items.getEnergyHp();
}

int BattleGuideLink::getCrystalHp() const {
    return m_items.getCrystalHp();
}

int BattleGuideLink::getMaxCrystalHp() const {
    return m_items.getMaxCrystalHp();
}

// Without an enemy layer the wave reads as 0, as does the number of enemies alive below.
int BattleGuideLink::getWave() const {
    const EnemyManager* enemies = GameScene::m_enemyManager;
    return enemies ? enemies->getWave() : 0;
}

int BattleGuideLink::getEnemiesAlive() const {
    const EnemyManager* enemies = GameScene::m_enemyManager;
    return enemies ? enemies->getMCount() : 0;
}

void BattleGuideLink::focusCell(int row, int column) {
    m_hud.focus().focusCell(row, column);
}

void BattleGuideLink::focusOperate(int row, int column) {
    m_hud.focus().focusOperate(row, column);
}

// Asks the panel each time, so the answer follows the player opening or closing it.
bool BattleGuideLink::isOperateShown() const {
    return m_hud.panel().isOperateShown();
}
