/*
 * Runs a level's waves and owns the enemies as its children. A timer asks the SpawnSchedule for
 * the next row to spawn, while the frame update sweeps out the dead, spaces the living apart and
 * lets the schedule say whether a wave begins or the level is won. Hits from bars and the crystal
 * enter here and are handed to the enemies they concern. The counts of living enemies and the
 * taken attack slots must change together with the children, which is why removal goes through the
 * sweep.
 */
#include "game/units/EnemyManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/units/CombatRules.h"
#include "game/units/CrystalTargeting.h"
#include "game/units/Enemy.h"
#include "game/units/EnemySpacing.h"
#include "game/units/EnemyState.h"
#include "game/units/FieldController.h"
#include "game/units/TaggedChildren.h"

namespace {

// The attack of the player's crystal grade.
int crystalGradeAttack() {
    Userdata* save = Userdata::sharedUserdata();
    const int grade = save->strengthenLv[1];
    // A grade outside the table gives no attack instead of reading past its ends.
    if (grade < 1 || grade > Userdata::MAX_GRADE) return 0;
    return save->crystalAttack[grade];
}

}  // namespace

EnemyManager* EnemyManager::create() {
    EnemyManager* manager = new EnemyManager();
    return ke::autoreleased(manager, manager->init());
}

bool EnemyManager::init() {
    if (!Layer::init()) return false;
    // Has to run before the timer is set up, because it finds out whether the level can be read.
    initValue();
    scheduleUpdate();
    // A level without spawn rows still runs the tick: its one empty wave ends after the opening.
    // A level that cannot be read has no waves at all, so it can never be won.
    if (m_levelReadable) schedule(&EnemyManager::createEnemyUpdate, SpawnSchedule::TICK_SECONDS);
    return true;
}

void EnemyManager::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (m_levelReadable || m_sentBack) return;
    // Keeps the message and the return to the map to one time, should this callback come again.
    m_sentBack = true;
    const int level = DataInit::sharedData()->getGameLevel();
    // Levels of the second set are shown to the player as their number in that set.
    const int shown = level > Userdata::MAP_LEVELS ? level - Userdata::MAP_LEVELS : level;
    JavaCall::androidToast("Level " + std::to_string(shown) + " cannot be loaded. Back to the map.");
    ScreenFlow::replace(LevelMapRequest{.level = level});
}

void EnemyManager::initValue() {
    m_attackSlots.clear();
    m_alive = 0;
    m_tagCount = 0;
    m_won = false;
    const int level = DataInit::sharedData()->getGameLevel();
    m_levelReadable = ReadJson::isLevelReadable(level);
    m_rows = ReadJson::parseLevelInfo(level);
    // One entry per row in the same order, so the index that the schedule returns from a tick is
    // also the row's index in m_rows.
    std::vector<int> waves;
    for (LevelInfo* row : m_rows) waves.push_back(row->getPC());
    if (!m_levelReadable) {
        ke::log("Level %d: its file is missing or cannot be read", level);
    } else if (waves.empty()) {
        ke::log("Level %d has no spawn rows", level);
    }
    m_schedule = SpawnSchedule(std::move(waves));
}

// A negative row means that nothing spawns on this tick. The timer ends itself once the schedule
// has no more to give.
void EnemyManager::createEnemyUpdate(float) {
    const int row = m_schedule.tick();
    if (row >= 0) addEnemy(m_rows.at(row));
    if (m_schedule.isExhausted()) unschedule(&EnemyManager::createEnemyUpdate);
}

int EnemyManager::freeTag() const {
    return firstFreeTag(*this, m_tagCount);
}

// Tags of removed enemies are used again, and m_tagCount grows only when none is free. With a
// count of 3 and tags 0 and 2 taken, the new enemy gets 1 and the count stays 3. The living count
// and the schedule hear of the enemy only after it has been created and added.
void EnemyManager::addEnemy(LevelInfo* row) {
    Enemy* enemy = Enemy::create(row);
    if (!enemy) return;
    const int tag = freeTag();
    if (tag == m_tagCount) ++m_tagCount;
    addChild(enemy, 1, tag);
    ++m_alive;
    m_schedule.enemyAdded();
}

// Returns a list of its own, so callers may remove children while going through it.
std::vector<Enemy*> EnemyManager::getEnemies() const {
    return childrenInTagOrder<Enemy>(*this, m_tagCount);
}

void EnemyManager::sweepDead() {
    FieldController* items = m_links.controller;
    for (Enemy* enemy : getEnemies()) {
        if (!enemy->isDead()) continue;
        playCue(MUSIC_ENEMY_DIE);
        if (items) {
            // Paid before the removal, since the enemy may be destroyed by removeChild and its row
            // and position are needed here.
            items->plusEnergyHp(CombatRules::killReward(enemy->getLevelEnemyInfo()->getEnemyAbility()),
                                enemy->getDrawnPosition());
        }
        // Gives the place above the crystal back to later enemies. One that never took a slot
        // carries -1, which attackMoveTo never hands in, so nothing is erased for it.
        auto slot = std::find(m_attackSlots.begin(), m_attackSlots.end(), enemy->getEnemyAttackPosX());
        if (slot != m_attackSlots.end()) m_attackSlots.erase(slot);
        removeChild(enemy);
        --m_alive;
        m_schedule.enemyRemoved();
    }
}

// The order matters: the spacing should not make room for the dead, and the schedule must judge
// the wave by the count after the sweep.
void EnemyManager::update(float) {
    sweepDead();
    spaceApart();
    const SpawnSchedule::Progress progress = m_schedule.afterSweep();
    FieldController* items = m_links.controller;
    if (progress.waveBegins && items) items->updatePC(m_schedule.getWave());
    if (progress.showLastWave) showLastTips();
    if (progress.won) declareWin();
}

// Works from the bodies' true positions, not the drawn ones, so the offsets of one frame do not
// feed into the next. Bodies and offsets share their index with the list of enemies.
void EnemyManager::spaceApart() {
    const std::vector<Enemy*> enemies = getEnemies();
    std::vector<ke::Vec2> bodies;
    bodies.reserve(enemies.size());
    for (const Enemy* enemy : enemies) bodies.push_back(enemy->getBodyPosition());
    const std::vector<ke::Vec2> offsets =
        EnemySpacing::offsets(bodies, VisibleRect::left().x, VisibleRect::right().x);
    for (std::size_t i = 0; i < enemies.size(); ++i) enemies[i]->easeLookOffset(offsets[i]);
}

void EnemyManager::declareWin() {
    // Set even when there is no controller to show the win.
    m_won = true;
    FieldController* items = m_links.controller;
    if (!items) return;
    // The speed flag stays set: the result screen reads it.
    if (items->getIsSpeedUp()) ke::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    items->setLevelWon();
    if (ke::ParticleSystem* celebrate = ke::ParticleSystem::create("win_celebrate.plist")) {
        celebrate->setAutoRemoveOnFinish(true);
        celebrate->setDuration(3.0f);
        celebrate->setPosition(VisibleRect::center().x, VisibleRect::top().y);
        items->effectLayer()->addChild(celebrate, 11);
    }
    playCue(MUSIC_CELEBRATE);
    // Three tasks depend on what the lattice counters hold at the moment of winning: each is
    // completed if its element's count is zero.
    const LatticeCounters lattice = m_links.latticeCounters();
    if (lattice.woodCount == 0) items->completeTask(10);
    if (lattice.fireCount == 0) items->completeTask(11);
    if (lattice.iceCount == 0) items->completeTask(12);
    items->runWinStar();
    // Leaves time for the 3 s of celebration before the result appears.
    scheduleOnce(&EnemyManager::delayWin, 5.0f);
}

void EnemyManager::delayWin(float) {
    if (FieldController* items = m_links.controller) items->showWonResult();
}

void EnemyManager::showLastTips() {
    m_lastTipsShown = true;
    ke::Sprite* tip = ke::Sprite::create("tips_last.png");
    if (!tip) return;
    tip->setPosition(VisibleRect::center().x, VisibleRect::top().y - 360);
    tip->setScale(0);
    addChild(tip, 1);
    // Waits 1.8 s, grows for 0.3 s, stays for 1 s and shrinks for 0.3 s, so the tip is gone after
    // 3.4 s.
    tip->runAction(ke::Sequence::create(ke::DelayTime::create(1.8f), ke::ScaleTo::create(0.3f, 1.0f),
                                        ke::DelayTime::create(1.0f), ke::ScaleTo::create(0.3f, 0.0f),
                                        ke::Hide::create(), ke::RemoveSelf::create()));
}

void EnemyManager::removeNode(ke::Node* node) {
    node->removeFromParent();
}

// Marks the enemies dead without going through reduceHp, so even those above INVULNERABLE_HP fall.
// They leave in the next sweep, which pays for them like other kills.
void EnemyManager::removeAllEnemy() {
    ke::Animation* blast = ke::AnimationCache::getInstance()->getAnimation("bombsmall_anim");
    for (Enemy* enemy : getEnemies()) {
        enemy->setDead(true);
        // A child of the manager rather than of the enemy, so that the blast outlasts the sweep.
        // Without the animation nothing would ever remove it, hence the removal below.
        ke::Sprite* explosion = ke::Sprite::create();
        explosion->setPosition(enemy->getDrawnPosition());
        addChild(explosion);
        if (blast) {
            explosion->runAction(ke::Sequence::create(ke::Animate::create(blast), ke::RemoveSelf::create()));
        } else {
            explosion->removeFromParent();
        }
        playCue(MUSIC_SMALL_EXPLOSION);
    }
}

// HitRules decides per enemy, from its cell, its height and whether this lattice point has struck
// it before, and the result is carried out here. Damage is rolled separately for each enemy
// struck.
void EnemyManager::reduceEnemyHp(const BarSource& source, int range, int damage) {
    const int grade = HitRules::gradeOf(source);
    for (Enemy* enemy : getEnemies()) {
        const HitEffect effect =
            HitRules::effectOn(source, range, damage, enemy->getEnemyLocation(), enemy->getBodyPosition().y,
                               enemy->isInHitList(source.point));
        switch (effect) {
            case HitEffect::DAMAGE:
                enemy->reduceHp(damage);
                break;
            case HitEffect::BURN:
                enemy->enemyFire(grade);
                break;
            case HitEffect::FREEZE:
                enemy->slowMove(grade);
                break;
            case HitEffect::ICEWOOD_STRIKE:
                enemy->reduceHp(CombatRules::icewoodDamage(lrand48(), grade));
                // Remembered so that HitRules can tell on later calls that this point has already
                // struck the enemy.
                enemy->addToHitList(source.point);
                break;
            case HitEffect::NONE:
                break;
        }
    }
}

void EnemyManager::crystalAttack() {
    FieldController* items = m_links.controller;
    if (!items) return;
    const std::vector<Enemy*> enemies = getEnemies();
    // Filled in the order of `enemies`, so the chosen index is valid for both lists.
    std::vector<CrystalCandidate> candidates;
    for (Enemy* enemy : enemies) {
        const ke::Vec2 at = enemy->getBodyPosition();
        candidates.push_back({at.x, at.y, enemy->getHeightOffset(), enemy->getState() == ENEMY_STATE_ATTACK,
                              enemy->getIsSeleced()});
    }
    const int index =
        CrystalTargeting::chooseTarget(candidates, VisibleRect::center().x, VisibleRect::bottom().y);
    // No target in reach; the controller is told so.
    if (index < 0) {
        items->setIsExistEnemy(false);
        return;
    }
    Enemy* target = enemies[index];
    // Marks the target on screen, and the next call passes the mark back to chooseTarget as part
    // of the candidate.
    selectEnemy(target);
    playCue(MUSIC_SHOOT);
    if (ke::ParticleSystem* shot = ke::ParticleSystem::create("crystal_attack.plist")) {
        shot->setAutoRemoveOnFinish(true);
        shot->setDuration(0.5f);
        shot->setPosition(VisibleRect::center().x, VisibleRect::bottom().y + 150);
        items->effectLayer()->addChild(shot, 10);
        shot->runAction(ke::MoveTo::create(0.3f, target->getDrawnPosition()));
    }
    // The damage lands when the shot has flown and lingered, timed here rather than on the particle,
    // which may finish and remove itself first. Until then the target is kept alive.
    target->retain();
    // Pairs the retain with one release when the last copy of the callback goes, even if the
    // action is dropped before it runs.
    std::shared_ptr<Enemy> aim(target, [](Enemy* e) { e->release(); });
    runAction(ke::Sequence::create(ke::DelayTime::create(0.6f),
                                   ke::CallFunc::create([this, aim] { delayReduceHp(aim.get()); })));
    items->setIsExistEnemy(true);
}

// In the 0.6 s since the shot the target may have been swept, which leaves it alive through the
// retain but without this parent. Such a shot is lost.
void EnemyManager::delayReduceHp(Enemy* enemy) {
    if (!enemy || enemy->getParent() != this || enemy->isDead()) return;
    enemy->reduceHp(CombatRules::crystalShotDamage(crystalGradeAttack(), lrand48()));
}

Enemy* EnemyManager::getSelectedEnemy() const {
    for (Enemy* enemy : getEnemies()) {
        if (enemy->getIsSeleced()) return enemy;
    }
    return nullptr;
}

// Leaves at most one enemy selected; null clears the selection.
void EnemyManager::selectEnemy(Enemy* chosen) {
    for (Enemy* enemy : getEnemies()) enemy->setIsSeleced(enemy == chosen);
}
