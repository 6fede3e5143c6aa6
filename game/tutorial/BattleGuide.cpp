#include "game/tutorial/BattleGuide.h"

#include "game/battle/BattleField.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/tutorial/GuideLayer.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr float START_DELAY = 3.0f;
constexpr float WOOD_ITEM_DELAY = 5.0f;
constexpr float HAND_OVER_DELAY = 0.5f;
constexpr float AFTER_UPGRADE_DELAY = 1.0f;
constexpr float TASK_DELAY = 24.5f;
constexpr float BOMB_DELAY = 2.0f;
constexpr float POTION_DELAY = 0.2f;
constexpr int FIRE2_ENERGY = 200;
constexpr int ICE_ENERGY = 150;
constexpr int WOOD2_ENERGY = 50;
constexpr int BOMB_WAVE = 6;
constexpr int BOMB_CROWD = 6;
constexpr int POTION_LIMIT = 29;
constexpr int BOMB_SLOT = 5;

DataInit* registry() {
    return DataInit::sharedData();
}

bool battlePartOn() {
    return registry()->getIsGuide() && registry()->getIsGuideStartgame();
}

bool atStep(GUIDE_STEPS step) {
    return battlePartOn() && registry()->getGuideStep() == step;
}

bool firstLevel() {
    return registry()->getGameLevel() == 1;
}

}  // namespace

BattleGuide::BattleGuide(ItemManager& items, BattleFocus& focus) : m_items(items), m_focus(focus) {}

void BattleGuide::schedule(std::function<void()> fn, float delay, const std::string& key) {
    m_items.scheduleOnce([fn = std::move(fn)](float) { fn(); }, delay, key);
}

void BattleGuide::start() {
    m_items.schedule([this](float dt) { perFrame(dt); }, "guidePerFrame");
    if (!battlePartOn() || !firstLevel()) return;
    registry()->setGuideStep(GUIDE_BEGIN);
    schedule([this] { show(&GuideLayer::toGuideTipesStart); }, START_DELAY, "toGuideTipesStart");
    schedule([this] { show(&GuideLayer::toGuideTipesWooditem); }, WOOD_ITEM_DELAY, "toGuideTipesWooditem");
}

void BattleGuide::show(Entry entry) {
    m_items.removeChildByTag(GuideLayer::TAG);
    // Without its overlay a step could never be finished, so the battle is only frozen under one.
    if (!GuideLayer::showOn(&m_items, entry)) return;
    m_items.setIsEnemyPaused(true);
    m_items.operateAllSchedulerAndActions(GameScene::m_enemyManager, GAME_FLAG_PAUSE);
    m_items.operateAllSchedulerAndActions(BattleField().fraiseLayer(), GAME_FLAG_PAUSE);
}

void BattleGuide::unfreeze() {
    m_items.setIsEnemyPaused(false);
    m_items.operateAllSchedulerAndActions(GameScene::m_enemyManager, GAME_FLAG_RESUME);
    m_items.operateAllSchedulerAndActions(BattleField().fraiseLayer(), GAME_FLAG_RESUME);
}

void BattleGuide::removeGuide() {
    m_items.removeChildByTag(GuideLayer::TAG);
}

void BattleGuide::handOver(Entry entry, float delay, std::function<void()> after) {
    unfreeze();
    removeGuide();
    auto showIt = [this, entry, after] {
        show(entry);
        if (after) after();
    };
    if (delay <= 0.0f) {
        showIt();
    } else {
        schedule(showIt, delay, "guideHandOver");
    }
}

void BattleGuide::buildPressed(DEFENSIVE_TYPE type) {
    if (type == DEFENSIVE_TYPE_WOOD && atStep(GUIDE_WOOD_ITEM)) {
        handOver(&GuideLayer::toGuideTipesWooddefensive, HAND_OVER_DELAY,
                 [this] { m_focus.focusCell(0, 4); });
    } else if (type == DEFENSIVE_TYPE_FIRE && atStep(GUIDE_FIRE_ITEM)) {
        handOver(&GuideLayer::toGuideTipesFiredefensive, HAND_OVER_DELAY,
                 [this] { m_focus.focusCell(0, 2); });
    } else if (type == DEFENSIVE_TYPE_ICE && atStep(GUIDE_BEFORE_ICE_ITEM)) {
        handOver(&GuideLayer::toGuideTipesIcedefensive, HAND_OVER_DELAY);
    }
}

void BattleGuide::bombPressed() {
    if (!registry()->getIsGuide() || !registry()->getIsGuideBomb() ||
        registry()->getGuideStep() != GUIDE_BOMB)
        return;
    registry()->setGuideStep(GUIDE_BOMB);
    unfreeze();
    removeGuide();
    registry()->updateGuideBomb(false);
}

void BattleGuide::potionPressed() {
    if (!registry()->getIsGuide() || !registry()->getIsGuideYaoshui() ||
        registry()->getGuideStep() != GUIDE_YAOSHUI)
        return;
    unfreeze();
    removeGuide();
    registry()->updateGuideYaoshui(false);
}

void BattleGuide::menuPressed() {
    if (!registry()->getIsGuide() || !registry()->getIsGuideTask() || !firstLevel() ||
        registry()->getGuideStep() != GUIDE_TASK)
        return;
    removeGuide();
    // The pause list carries the task tour on; where none could be opened the battle must not stay
    // frozen behind a menu press, so it goes on and the task part ends here.
    if (m_items.getParent()->getChildByTag(HudActions::TAG_PAUSE_LIST)) return;
    unfreeze();
    m_items.gameResume();
    taskGuideTipesOver();
}

void BattleGuide::delayTotoGuideTipesFireitem() {
    handOver(&GuideLayer::toGuideTipesFireitem, HAND_OVER_DELAY);
}

void BattleGuide::delayTotoGuideTipesUpgradeFiredefensive() {
    handOver(&GuideLayer::toGuideTipesUpgradeFiredefensive, HAND_OVER_DELAY);
}

void BattleGuide::delayTotoGuideTipesShowUpgradeFiredefensive() {
    handOver(&GuideLayer::toGuideTipesShowUpgradeFiredefensive, 0.0f);
}

void BattleGuide::delayTotoGuideTipesDoUpgradeFiredefensive() {
    unfreeze();
    removeGuide();
    schedule([] { registry()->setGuideStep(GUIDE_AFTER_UPGRADE); }, AFTER_UPGRADE_DELAY, "guideAfterUpgrade");
}

void BattleGuide::delayTotoGuideTipesIceitem() {
    registry()->setGuideStep(GUIDE_BEFORE_ICE_ITEM);
    unfreeze();
    removeGuide();
}

void BattleGuide::delayTotoGuideTipesWooditem2() {
    registry()->setGuideStep(GUIDE_WOOD_ITEM2);
    unfreeze();
    removeGuide();
}

void BattleGuide::delayTotoGuideTipesWooddefensive2() {
    handOver(&GuideLayer::toGuideTipesWooddefensive2, HAND_OVER_DELAY);
}

void BattleGuide::startGuideTipesOver() {
    registry()->setGuideStep(GUIDE_BUILDING_DONE);
    unfreeze();
    removeGuide();
    registry()->updateGuideStartgame(false);
}

void BattleGuide::taskGuideTipesOver() {
    registry()->updateGuideTask(false);
}

void BattleGuide::toGuideTipesTaskContinue() {
    removeGuide();
    show(&GuideLayer::toGuideTipesTaskContinue);
}

void BattleGuide::trigger(bool& fired, Entry entry, float delay) {
    fired = true;
    m_items.gameResume();
    unfreeze();
    removeGuide();
    schedule([this, entry] { show(entry); }, delay, "guideTrigger");
}

bool BattleGuide::battleGoesOn() const {
    return m_items.getCrystalHp() > 0 && !m_items.getIsLevelWon() && m_items.getAwaitedScreen().empty() &&
           !m_items.getParent()->getChildByTag(HudActions::TAG_PAUSE_LIST);
}

void BattleGuide::perFrame(float) {
    DataInit* data = registry();
    // A trigger resumes the whole battle, which must not wake one that its end, a pack or the pause
    // list has frozen.
    if (!data->getIsGuide() || !battleGoesOn()) return;
    const GUIDE_STEPS step = data->getGuideStep();
    const int energy = m_items.getEnergyHp();
    if (data->getIsGuideStartgame()) {
        if (step == GUIDE_AFTER_UPGRADE && energy >= FIRE2_ENERGY && !m_firedFire2)
            trigger(m_firedFire2, &GuideLayer::toGuideTipesFiredefensive2, HAND_OVER_DELAY);
        else if (step == GUIDE_BEFORE_ICE_ITEM && energy >= ICE_ENERGY && !m_firedIce)
            trigger(m_firedIce, &GuideLayer::toGuideTipesIceitem, HAND_OVER_DELAY);
        else if (step == GUIDE_WOOD_ITEM2 && energy >= WOOD2_ENERGY && !m_firedWood2)
            trigger(m_firedWood2, &GuideLayer::toGuideTipesWooditem2, HAND_OVER_DELAY);
    }
    if (firstLevel() && data->getIsGuideTask() && step == GUIDE_BUILDING_DONE && !m_firedTask)
        trigger(m_firedTask, &GuideLayer::toGuideTipesTask, TASK_DELAY);
    const EnemyManager* enemies = GameScene::m_enemyManager;
    if (firstLevel() && data->getIsGuideBomb() && !m_firedBomb &&
        Userdata::sharedUserdata()->prop[BOMB_SLOT] > 0 && enemies && enemies->getWave() == BOMB_WAVE &&
        enemies->getMCount() > BOMB_CROWD)
        trigger(m_firedBomb, &GuideLayer::toGuideTipesBomb, BOMB_DELAY);
    const int potions = Userdata::sharedUserdata()->propHp;
    if (data->getIsGuideYaoshui() && !m_firedPotion && m_items.getCrystalHp() < m_items.getMaxCrystalHp() &&
        potions >= 1 && potions <= POTION_LIMIT)
        trigger(m_firedPotion, &GuideLayer::toGuideTipesYaoshui, POTION_DELAY);
}
