/*
 * Drives one attacker from entry to death. Each frame it turns the body sprite's position into a
 * grid cell, hands that and the field to SteeringRules, and starts the walk or strike that comes
 * back; strikes then run on a timer of their own. Damage, freezing and burning come in from
 * outside and lower the hit points. Dying only sets a flag here, and the EnemyManager that is this
 * node's parent removes the enemy in its next sweep. The battle is reached through that parent, so
 * an enemy outside a manager sees an empty field.
 */
#include "game/units/Enemy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/layout/VisibleRect.h"
#include "game/units/AttackSlots.h"
#include "game/units/CombatRules.h"
#include "game/units/EnemyManager.h"
#include "game/units/EnemyState.h"
#include "game/units/FieldController.h"
#include "game/units/FieldGrid.h"
#include "game/units/FieldLinks.h"
#include "game/units/HpProgress.h"
#include "game/units/LaneChoices.h"

namespace {

constexpr float STRIKE_INTERVAL = 1.0f;
constexpr float FREEZE_SECONDS = 6.0f;
// A new burn cannot start before this time is over, so it also limits how often fire can catch the
// same enemy.
constexpr float BURN_SECONDS = 2.0f;
constexpr float BURN_INTERVAL = 0.5f;
// Damage never reaches an enemy this strong: the tutorial's unbeatable dummies.
constexpr int INVULNERABLE_HP = 1000000;
// Hit-point bars and damage numbers are drawn larger than their pictures, to be read in a crowd.
constexpr float HP_BAR_SCALE = 1.3f;
constexpr float HP_TIPS_SCALE = 1.4f;

// Types 4 and up are the ones that shoot, and both callers check that first, so the last line
// serves the shooting types other than 4 and 5.
const char* projectileOf(int type) {
    if (type == 4) return "attack_ice.plist";
    if (type == 5) return "attack_light.plist";
    return "attack_fire.plist";
}

// A product past an int stops at the limit, as the data files' own numbers do.
int hitPoints(int levelHp, int ability) {
    // Widened before multiplying, since the int product could overflow first: 50000 * 50000 is
    // 2500000000, which the clamp turns into 2147483647.
    const long long product = static_cast<long long>(levelHp) * ability;
    return static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
}

}  // namespace

Enemy* Enemy::create(LevelInfo* row) {
    Enemy* enemy = new Enemy();
    return ke::autoreleased(enemy, enemy->initWithLevelInfo(row));
}

// Gives back the reference taken in setLevelEnemyInfo.
Enemy::~Enemy() {
    if (m_LevelEnemyInfo) m_LevelEnemyInfo->release();
}

// The new row is retained before the old one is released, so setting the same row again cannot
// destroy it in between.
void Enemy::setLevelEnemyInfo(LevelInfo* row) {
    if (row) row->retain();
    if (m_LevelEnemyInfo) m_LevelEnemyInfo->release();
    m_LevelEnemyInfo = row;
}

// Fails on a null row, before anything is built. Pictures that cannot be found do not fail it; the
// shadow and the marker may stay null and are checked wherever they are used.
bool Enemy::initWithLevelInfo(LevelInfo* row) {
    if (!row || !Node::init()) return false;
    setLevelEnemyInfo(row);
    const int type = row->getEnemyType();
    const int level = row->getEnemyLevel();
    const int ability = row->getEnemyAbility();
    // Types and levels count from 1 and the table from 0: type 3 at level 2 reads [2][1]. Outside
    // the range the info keeps its default values.
    if (type >= 1 && type <= ENEMY_TYPES && level >= 1 && level <= ENEMY_LEVELS) {
        m_EnemyLevelInfo = DataInit::sharedData()->getEnemyInfoArray()[type - 1][level - 1];
    }

    m_EnemySprite = ke::Sprite::createWithSpriteFrameName(EnemyLook::bodyFrame(type, ability));
    if (!m_EnemySprite) {
        // The battle goes on with an invisible enemy rather than a missing one.
        ke::log("Enemy: no picture %s", EnemyLook::bodyFrame(type, ability).c_str());
        m_EnemySprite = ke::Sprite::create();
    }
    // A random lane from 1 to 6.
    const int lane = static_cast<int>(lrand48() % 6) + 1;
    const ke::Vec2 start(DataInit::sharedData()->getEnemyPosX(lane), VisibleRect::top().y - 80.0f);
    m_EnemySprite->setPosition(start);
    // Starts unseen; the fade at the end of this method brings the body in.
    m_EnemySprite->setOpacity(0);
    addChild(m_EnemySprite, 1);

    m_shadow = ke::Sprite::create("enemy_shadow.png");
    if (m_shadow) {
        m_shadow->setPosition(start);
        addChild(m_shadow, 0);
    }

    // The effects, the marker and the bar are children of the body, so they are placed from its
    // lower left corner and travel with it without further work.
    const ke::Size body = m_EnemySprite->getContentSize();
    const ke::Vec2 middle(body.width / 2, body.height / 2);
    m_freezeEffect = ke::Sprite::create();
    m_freezeEffect->setPosition(middle);
    m_EnemySprite->addChild(m_freezeEffect);
    m_fireEffect = ke::Sprite::create();
    m_fireEffect->setPosition(middle);
    m_fireEffect->setScale(1.2f);
    m_EnemySprite->addChild(m_fireEffect);

    m_selectedMarker = ke::Sprite::create("selected_point.png");
    if (m_selectedMarker) {
        m_selectedMarker->setPosition(body.width / 2, body.height + 25);
        m_selectedMarker->setVisible(false);
        m_EnemySprite->addChild(m_selectedMarker);
    }

    // Must differ from ENEMY_STATE_FORWARD, or the first moveForward would return at once and the
    // enemy would stand still.
    m_state = ENEMY_STATE_IDLE;
    // The level's hit points times the ability: 300 at ability 2 makes 600. The bar's total is
    // taken from the same number, so it starts full.
    m_EnemyHp = hitPoints(m_EnemyLevelInfo.HP, ability);
    m_heightOffset = SteeringRules::heightOffset(type);

    m_hpBar = HpProgress::create();
    m_hpBar->setBackgroundTexture("enemy_hp_bg.png");
    m_hpBar->setForegroundTexture("enemy_hp_fg.png");
    m_hpBar->setPosition(body.width / 2, body.height + 10);
    m_hpBar->setTotalProgress(static_cast<float>(m_EnemyHp));
    m_hpBar->setCurrentProgress(static_cast<float>(m_EnemyHp));
    // Stays hidden until reduceHp lands the first hit.
    m_hpBar->setVisible(false);
    // Larger than its picture, so that it reads at a glance over a moving enemy.
    m_hpBar->setScale(HP_BAR_SCALE);
    m_EnemySprite->addChild(m_hpBar);

    // Waits 1.2 s, fades in for 0.3 s, then walks. startWalk and moveAttack stop all actions of
    // the body, so one of them running earlier would cut the fade short and leave the body partly
    // or wholly transparent.
    m_EnemySprite->runAction(ke::Sequence::create(ke::DelayTime::create(1.2f), ke::FadeIn::create(0.3f),
                                                  ke::CallFunc::create([this] { moveForward(); })));
    scheduleUpdate();
    return true;
}

bool Enemy::isInHitList(int point) const {
    return std::find(m_hitList.begin(), m_hitList.end(), point) != m_hitList.end();
}

ke::Vec2 Enemy::getBodyPosition() const {
    return m_EnemySprite->getPosition();
}

// The body's position is relative to this node, and the node itself is shifted by the spacing. A
// body at (200, 300) under a node at (8, -4) is drawn at (208, 296).
ke::Vec2 Enemy::getDrawnPosition() const {
    return m_EnemySprite->getPosition() + getPosition();
}

// Moves only the node, never the body sprite. The remaining gap shrinks by a fifth per call, so
// from 0 towards 10 it passes 2, 3.6 and 4.88. The step counts frames, not seconds.
void Enemy::easeLookOffset(const ke::Vec2& offset) {
    // A fifth of the way a frame: a group opens up in a quarter of a second, without a jump.
    const ke::Vec2 now = getPosition();
    setPosition(now + (offset - now) * 0.2f);
}

// A MoveSpeed of 1 crosses the visible height in 6 seconds: with a height of 960 that is 160
// points per second. Slowing is not included here, as the Speed wrapper adds it.
float Enemy::pointsPerSecond() const {
    return static_cast<float>(m_EnemyLevelInfo.MoveSpeed) *
           ke::Director::getInstance()->getVisibleSize().height / 6.0f;
}

// The wrapper starts at the current factor, so an enemy that changes its motion while frozen stays
// slow. The tag lets applySpeedFactor find the running animation later. Without a cached animation
// the body keeps its present picture.
void Enemy::runTaggedAnimation(EnemyLook::Motion look, int tag) {
    const int type = m_LevelEnemyInfo->getEnemyType();
    const int ability = m_LevelEnemyInfo->getEnemyAbility();
    ke::Animation* animation =
        ke::AnimationCache::getInstance()->getAnimation(EnemyLook::animationName(type, ability, look));
    if (!animation) return;
    ke::Action* action =
        m_EnemySprite->runAction(ke::Speed::create(ke::Animate::create(animation), m_speedFactor));
    action->setTag(tag);
}

// The old actions must stop before the new ones start, or two moves would add up. `distance` has
// to be the length of `by`, since it sets the duration: 960 points at 160 per second take 6 s. The
// walk normally ends when another decision replaces it, not by arriving.
void Enemy::startWalk(int state, const ke::Vec2& by, float distance, EnemyLook::Motion look, bool flipped,
                      int moveTag, int animTag) {
    m_state = state;
    stopStriking();
    m_EnemySprite->stopAllActions();
    m_EnemySprite->setFlippedX(flipped);
    const float speed = pointsPerSecond();
    // A speed of zero would divide by zero; such an enemy walks on the spot.
    if (speed > 0) {
        ke::Action* move = m_EnemySprite->runAction(
            ke::Speed::create(ke::MoveBy::create(distance / speed, by), m_speedFactor));
        move->setTag(moveTag);
    }
    runTaggedAnimation(look, animTag);
}

// update may ask for the same walk on every frame. The state check lets it run on instead of
// restarting the move and its animation each time; the other moves do likewise.
void Enemy::moveForward() {
    if (m_state == ENEMY_STATE_FORWARD) return;
    const float height = ke::Director::getInstance()->getVisibleSize().height;
    startWalk(ENEMY_STATE_FORWARD, ke::Vec2(0, -height), height, EnemyLook::Motion::FORWARD, false,
              TAG_MOVE_FORWARD, TAG_ANIM_FORWARD);
}

void Enemy::moveLeft() {
    if (m_state == ENEMY_STATE_LEFT) return;
    const float width = ke::Director::getInstance()->getVisibleSize().width;
    startWalk(ENEMY_STATE_LEFT, ke::Vec2(-width, 0), width, EnemyLook::Motion::LEFT, false, TAG_MOVE_LEFT,
              TAG_ANIM_LEFT);
}

// There are no pictures for walking right, so the left ones are mirrored.
void Enemy::moveRight() {
    if (m_state == ENEMY_STATE_RIGHT) return;
    const float width = ke::Director::getInstance()->getVisibleSize().width;
    startWalk(ENEMY_STATE_RIGHT, ke::Vec2(width, 0), width, EnemyLook::Motion::LEFT, true, TAG_MOVE_RIGHT,
              TAG_ANIM_RIGHT);
}

// Replaces the walk by a strike every STRIKE_INTERVAL seconds, the first one coming after a full
// interval. An enemy already striking is left as it is, so its timer is not started over.
void Enemy::moveAttack(int kind) {
    if (m_state == ENEMY_STATE_ATTACK) return;
    m_state = ENEMY_STATE_ATTACK;
    m_EnemySprite->stopAllActions();
    if (kind == 2) attackMoveTo();
    // Read after attackMoveTo, so that the facing suits the place the enemy strikes from and not
    // the one it came from.
    m_EnemySprite->setFlippedX(m_EnemySprite->getPositionX() >= 270.0f);
    runTaggedAnimation(EnemyLook::Motion::ATTACK, TAG_ANIM_ATTACK);
    if (kind == 2) {
        schedule(&Enemy::reduceCrystalHp, STRIKE_INTERVAL);
    } else {
        schedule(&Enemy::reduceDefensiveHp, STRIKE_INTERVAL);
    }
}

// Slots are x coordinates above the crystal. The enemy jumps to the nearest free one and notes it
// both here and in the manager, so that others avoid it and sweepDead can give it back. If none is
// free it strikes from where it stands and m_EnemyAttackPosX stays -1.
void Enemy::attackMoveTo() {
    EnemyManager* manager = wave();
    if (!manager) return;
    const int slot = AttackSlots::nearestFree(m_EnemySprite->getPositionX(), manager->getAttackSlots());
    if (slot < 0) return;
    m_EnemySprite->setPositionX(static_cast<float>(slot));
    m_EnemyAttackPosX = slot;
    manager->takeAttackSlot(slot);
}

void Enemy::stopStriking() {
    unschedule(&Enemy::reduceDefensiveHp);
}

// Only for show: the callers deal the damage themselves, so a missing layer or particle changes
// nothing in the battle. The particle removes itself on arrival, or earlier if it finishes first.
void Enemy::launchProjectile(const ke::Vec2& to, float duration) {
    ke::Node* layer = effectLayer();
    ke::ParticleSystem* particle = ke::ParticleSystem::create(projectileOf(m_LevelEnemyInfo->getEnemyType()));
    if (!layer || !particle) return;
    const ke::Vec2 from = m_EnemySprite->getPosition() + ke::Vec2(0, -20);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(from);
    layer->addChild(particle, 10);
    particle->runAction(ke::Sequence::create(ke::MoveTo::create(duration, to), ke::RemoveSelf::create()));
}

// Hits the wall at the cell found by the last update. The damage counts at once, while the
// projectile of a shooting type still has 0.6 s to fly.
void Enemy::reduceDefensiveHp(float) {
    const int type = m_LevelEnemyInfo->getEnemyType();
    playCue(type >= 4 ? MUSIC_ATTACK_FAR : MUSIC_ATTACK_NEAR);
    field().reduceDefensiveHp(m_EnemyLocation,
                              m_EnemyLevelInfo.wallHitDamage(lrand48(), m_LevelEnemyInfo->getEnemyAbility()));
    if (type >= 4) launchProjectile(m_EnemySprite->getPosition() + ke::Vec2(0, -150), 0.6f);
}

void Enemy::reduceCrystalHp(float) {
    const int type = m_LevelEnemyInfo->getEnemyType();
    playCue(type >= 4 ? MUSIC_ATTACK_FAR : MUSIC_ATTACK_NEAR);
    if (FieldController* items = field().controller)
        items->reduceCrystalHp(m_EnemyLevelInfo.crystalHitDamage(lrand48()));
    if (type >= 4) {
        // The same starting point as in launchProjectile, so the time fits the path: at 500 points
        // per second, 250 points take 0.5 s.
        const ke::Vec2 from = m_EnemySprite->getPosition() + ke::Vec2(0, -20);
        const ke::Vec2 to(VisibleRect::center().x, VisibleRect::bottom().y + 90);
        launchProjectile(to, from.distance(to) / 500.0f);
    }
}

// The one place where hit points go down. Nothing is lost once the enemy is dead, the crystal is
// gone, the enemies are paused or the level is won. The dead check also keeps a second hit in the
// same frame from drawing another skull.
void Enemy::reduceHp(int damage) {
    FieldController* items = field().controller;
    if (m_isDead || !items) return;
    // The comparison is strict, so an enemy with exactly INVULNERABLE_HP can still be hurt.
    if (items->getCrystalHp() == 0 || items->getIsEnemyPaused() || items->getIsLevelWon() ||
        m_EnemyHp > INVULNERABLE_HP) {
        return;
    }
    // The number shown is what was really lost: a hit of 50 on an enemy with 30 left shows 30. It
    // has to be worked out before m_EnemyHp changes.
    const int taken = std::min(damage, m_EnemyHp);
    m_EnemyHp = std::max(0, m_EnemyHp - damage);
    m_hpBar->setVisible(true);
    m_hpBar->setCurrentProgress(static_cast<float>(m_EnemyHp));
    showHpTips(taken);
    if (m_EnemyHp > 0) return;

    // Only marks the enemy. The manager's next sweep pays the reward, frees the attack slot and
    // removes the node.
    m_isDead = true;
    // Drawn on the shared effect layer, because a child of this enemy would vanish with it in the
    // next sweep.
    ke::Sprite* skull = ke::Sprite::create("skull.png");
    if (!skull) return;
    skull->setOpacity(150);
    skull->setPosition(getDrawnPosition());
    items->effectLayer()->addChild(skull, 10);
    skull->runAction(ke::Sequence::create(ke::MoveBy::create(0.3f, ke::Vec2(0, 10)),
                                          ke::FadeOut::create(0.4f), ke::RemoveSelf::create()));
}

void Enemy::showHpTips(int amount) {
    ke::Node* layer = effectLayer();
    ke::Label* number = ke::Label::createWithCharMap("num_minushp.png", 13, 19, '0');
    if (!layer || !number) return;
    number->setString(std::to_string(amount));
    // Two rolls from 0 to 20 scatter the numbers so that quick hits do not cover each other.
    // Across, the shift runs from -24 (roll 0) to +4 (roll 20); up and down it is at most 30, so a
    // roll of 15 gives +15.
    const float r1 = static_cast<float>(lrand48() % 21);
    const float r2 = static_cast<float>(lrand48() % 21);
    const ke::Vec2 at = getDrawnPosition();
    number->setPosition(at.x + (r1 - 10) / 10 * 14 - 10, at.y + (r2 - 10) / 10 * 30);
    if (ke::Sprite* sign = ke::Sprite::create("minushp_sign.png")) {
        sign->setPosition(-6, 10);
        number->addChild(sign);
    }
    number->setScale(HP_TIPS_SCALE);
    // Without this the minus sign, a child of the number, would not fade with it.
    number->setCascadeOpacityEnabled(true);
    number->setOpacity(0);
    layer->addChild(number, 10);
    number->runAction(ke::Sequence::create(ke::FadeIn::create(0.2f),
                                           ke::MoveBy::create(0.5f, ke::Vec2(0, 20)),
                                           ke::FadeOut::create(0.3f), ke::RemoveSelf::create()));
}

// Relies on the tags running without a gap from TAG_MOVE_FORWARD to TAG_ANIM_ATTACK, and on the
// body's actions under these tags being ke::Speed, because the cast is unchecked. A new tag in
// this range must be wrapped the same way. Tags with no running action are passed over.
void Enemy::applySpeedFactor() {
    for (int tag = TAG_MOVE_FORWARD; tag <= TAG_ANIM_ATTACK; ++tag) {
        if (auto* speed = static_cast<ke::Speed*>(m_EnemySprite->getActionByTag(tag)))
            speed->setSpeed(m_speedFactor);
    }
}

// Freezing deals its damage once and slows for FREEZE_SECONDS. A second freeze in that time is
// ignored: it neither hurts nor lengthens the first.
void Enemy::slowMove(int grade) {
    if (m_isSlowed) return;
    m_slowGrade = grade;
    m_isSlowed = true;
    reduceHp(CombatRules::freezeDamage(lrand48(), grade));
    if (ke::Animation* frozen = ke::AnimationCache::getInstance()->getAnimation("enemy_freezed_anim")) {
        m_freezeEffect->runAction(ke::Animate::create(frozen));
    }
    // Set before it is applied, and kept in the field so that walks begun during the freeze are
    // slow too. At 0.3 a walk of 160 points per second drops to 48.
    m_speedFactor = SLOWED_SPEED;
    applySpeedFactor();
    scheduleOnce(&Enemy::normMove, FREEZE_SECONDS);
    playCue(MUSIC_FREEZED);
}

void Enemy::normMove(float) {
    m_isSlowed = false;
    m_freezeEffect->stopAllActions();
    m_speedFactor = 1.0f;
    applySpeedFactor();
}

// Fire does no damage at the start but about four times over its 2 s, once every 0.5 s. While it
// burns, further fire is ignored, even of a higher grade.
void Enemy::enemyFire(int grade) {
    if (m_isBurning) return;
    m_isBurning = true;
    // Kept in a field because the timer passes only the elapsed time to enemyFireReduceHp.
    m_burnGrade = grade;
    if (ke::Animation* fire = ke::AnimationCache::getInstance()->getAnimation("enemy_fired_anim")) {
        m_fireEffect->runAction(ke::Animate::create(fire));
    }
    m_fireEffect->setVisible(true);
    schedule(&Enemy::enemyFireReduceHp, BURN_INTERVAL);
    scheduleOnce(&Enemy::enemyNoFire, BURN_SECONDS);
    playCue(MUSIC_FIRED);
}

void Enemy::enemyFireReduceHp(float) {
    reduceHp(CombatRules::burnDamage(lrand48(), m_burnGrade));
}

// Clearing the flag lets the enemy catch fire again; without the unschedule the damage would go
// on.
void Enemy::enemyNoFire(float) {
    m_isBurning = false;
    m_fireEffect->stopAllActions();
    m_fireEffect->setVisible(false);
    unschedule(&Enemy::enemyFireReduceHp);
}

int Enemy::getLocation(const ke::Vec2& point) const {
    return FieldGrid::cellAt(point.x, point.y, VisibleRect::center().y);
}

// The lane questions are answered afresh from the field as it is now, but for the cell stored by
// the last update, not for the body's present position.
int Enemy::getNearLocation() const {
    return LaneChoices(field(), m_EnemyLocation).nearLocation();
}

int Enemy::getNearLocationFraise() const {
    return LaneChoices(field(), m_EnemyLocation).nearLocationFraise();
}

int Enemy::getNearLocationDefensive() const {
    return LaneChoices(field(), m_EnemyLocation).nearLocationDefensive();
}

float Enemy::getDirectionPosX(int cell) const {
    return FieldGrid::laneCentreX(cell);
}

bool Enemy::isFraiseLoaction(int v) const {
    return LaneChoices(field(), m_EnemyLocation).isFraiseLoaction(v);
}

bool Enemy::isFraiseSeparate(int a) const {
    return LaneChoices(field(), m_EnemyLocation).isFraiseSeparate(a);
}

// Called once a frame. KEEP touches nothing, so the current walk or strike simply continues.
void Enemy::apply(SteeringMove move) {
    switch (move) {
        case SteeringMove::FORWARD:
            moveForward();
            break;
        case SteeringMove::LEFT:
            moveLeft();
            break;
        case SteeringMove::RIGHT:
            moveRight();
            break;
        case SteeringMove::ATTACK_WALL:
            moveAttack(1);
            break;
        case SteeringMove::ATTACK_CRYSTAL:
            moveAttack(2);
            break;
        case SteeringMove::KEEP:
            break;
    }
}

void Enemy::update(float) {
    const ke::Vec2 at = m_EnemySprite->getPosition();
    if (m_shadow) m_shadow->setPosition(at.x, at.y - 15);
    const ke::Vec2 origin = ke::Director::getInstance()->getVisibleOrigin();
    const ke::Size size = ke::Director::getInstance()->getVisibleSize();
    // A walk is as long as the screen and can carry the body out of view. Marking it dead lets the
    // sweep take it away and count it off in the schedule.
    if (at.x < origin.x || at.x > origin.x + size.width || at.y < origin.y || at.y > origin.y + size.height) {
        m_isDead = true;
    }
    // Comes before the decision, which needs the new cell. Wall strikes and the hits of bars read
    // the same field.
    m_EnemyLocation = getLocation(at);

    SteeringInput in;
    in.enemyType = m_LevelEnemyInfo->getEnemyType();
    in.state = m_state;
    in.x = at.x;
    in.y = at.y;
    in.cell = m_EnemyLocation;
    in.centreY = VisibleRect::center().y;
    in.bottomY = VisibleRect::bottom().y;
    in.topY = VisibleRect::top().y;
    // The rules leave an enemy alone while it comes in over the top edge or walks in row 0.
    apply(SteeringRules::decide(field(), in));
    // Selecting only sets flags; the marker follows them here on the next frame.
    if (m_selectedMarker) m_selectedMarker->setVisible(m_IsSeleced);
}

void Enemy::onEnter() {
    Node::onEnter();
    m_touchListener = ke::EventListenerTouchOneByOne::create();
    // Touches are passed on, so one enemy does not keep them from the others or from the field
    // beneath.
    m_touchListener->setSwallowTouches(false);
    m_touchListener->onTouchBegan = [this](ke::Touch* touch, ke::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// The listener's callback holds a bare `this`, so it must be gone before the enemy is. onEnter
// makes a new one if the node comes back.
void Enemy::onExit() {
    if (m_touchListener) {
        getEventDispatcher()->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    Node::onExit();
}

bool Enemy::onTouchBegan(ke::Touch* touch, ke::Event*) {
    const ke::Vec2 at = m_EnemySprite->getPosition();
    // Bodies too far up cannot be selected. With the bottom at 0 and a height offset of 20, the
    // limit is y = 335.
    if (at.y > VisibleRect::bottom().y + 315.0f + m_heightOffset) return false;
    const ke::Size size = m_EnemySprite->getContentSize();
    // Built around the middle, since the body's position is its centre.
    const ke::Rect body(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    EnemyManager* manager = wave();
    // Tested against the body where the battle has it, not where the spacing draws it, so that
    // the spacing never changes which enemy a touch selects.
    const ke::Vec2 touchAt = convertToNodeSpace(touch->getLocation()) + getPosition();
    if (body.containsPoint(touchAt) && manager) manager->selectEnemy(this);
    // False declines the rest of the touch; its beginning is all that is needed. If bodies
    // overlap, the last one tested stays selected, because selectEnemy clears the others.
    return false;
}

// Null while the enemy has no parent or its parent is not an EnemyManager.
EnemyManager* Enemy::wave() const {
    return dynamic_cast<EnemyManager*>(getParent());
}

const FieldLinks& Enemy::field() const {
    // Static, so that the returned reference stays valid after the call.
    static const FieldLinks alone;
    const EnemyManager* manager = wave();
    return manager ? manager->links() : alone;
}

// Null without a controller; callers must check before adding anything.
ke::Node* Enemy::effectLayer() const {
    FieldController* items = field().controller;
    return items ? items->effectLayer() : nullptr;
}
