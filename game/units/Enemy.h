#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "game/data/EnemyInfo.h"
#include "game/data/LevelInfo.h"
#include "game/units/EnemyLook.h"
#include "game/units/SteeringRules.h"

namespace ke {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
}  // namespace ke
class EnemyManager;
class HpProgress;
struct FieldLinks;

// One attacker on the field. It walks down a lane, steers around walls and obstacles, strikes a wall
// when no way is left and finally stands above the crystal and strikes it. Every position is that of
// its body sprite in the enemy layer; the node itself stays at the layer's origin.
class Enemy : public ke::Node {
  public:
    // Action tags: the three moves, then the animations of walking down, left, right and striking.
    enum ActionTag {
        TAG_MOVE_FORWARD = 0,
        TAG_MOVE_LEFT = 1,
        TAG_MOVE_RIGHT = 2,
        TAG_ANIM_FORWARD = 3,
        TAG_ANIM_LEFT = 4,
        TAG_ANIM_RIGHT = 5,
        TAG_ANIM_ATTACK = 6,
    };
    static constexpr float SLOWED_SPEED = 0.3f;

    static Enemy* create(LevelInfo* row);
    ~Enemy() override;

    virtual LevelInfo* getLevelEnemyInfo() const { return m_LevelEnemyInfo; }
    virtual void setLevelEnemyInfo(LevelInfo* row);
    virtual EnemyInfo getEnemyLevelInfo() const { return m_EnemyLevelInfo; }
    virtual void setEnemyLevelInfo(const EnemyInfo& info) { m_EnemyLevelInfo = info; }
    virtual ke::Sprite* getEnemySprite() const { return m_EnemySprite; }
    virtual void setEnemySprite(ke::Sprite* sprite) { m_EnemySprite = sprite; }
    virtual int getEnemyLocation() const { return m_EnemyLocation; }
    virtual bool getIsSeleced() const { return m_IsSeleced; }
    virtual void setIsSeleced(bool selected) { m_IsSeleced = selected; }
    virtual int getEnemyHp() const { return m_EnemyHp; }
    virtual int getEnemyAttackPosX() const { return m_EnemyAttackPosX; }
    virtual bool initWithLevelInfo(LevelInfo* row);

    bool isDead() const { return m_isDead; }
    void setDead(bool dead) { m_isDead = dead; }
    int getState() const { return m_state; }
    float getHeightOffset() const { return m_heightOffset; }
    bool isSlowed() const { return m_isSlowed; }
    bool isBurning() const { return m_isBurning; }
    float getSpeedFactor() const { return m_speedFactor; }
    // Lattice points whose ice-wood has struck this enemy already.
    const std::vector<int>& getHitList() const { return m_hitList; }
    void addToHitList(int point) { m_hitList.push_back(point); }
    bool isInHitList(int point) const;
    // Where the body stands, in the enemy layer.
    ke::Vec2 getBodyPosition() const;
    // Where the body is drawn: its position plus the offset that keeps it apart from the enemies
    // standing with it (EnemySpacing). Effects that show on the enemy go there.
    ke::Vec2 getDrawnPosition() const;
    // Eases the drawing towards `offset`; the body's position, and so the battle, stays.
    void easeLookOffset(const ke::Vec2& offset);

    void moveForward();
    void moveLeft();
    void moveRight();
    // 1 strikes the wall below, 2 the crystal.
    void moveAttack(int kind);
    void attackMoveTo();

    void reduceDefensiveHp(float dt);
    void reduceCrystalHp(float dt);

    void reduceHp(int damage);
    void showHpTips(int amount);

    void slowMove(int grade);
    void normMove(float dt);
    void enemyFire(int grade);
    void enemyFireReduceHp(float dt);
    void enemyNoFire(float dt);

    int getLocation(const ke::Vec2& point) const;
    int getNearLocation() const;
    int getNearLocationFraise() const;
    int getNearLocationDefensive() const;
    float getDirectionPosX(int cell) const;
    bool isFraiseLoaction(int v) const;
    bool isFraiseSeparate(int a) const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

  private:
    Enemy() = default;

    // The wave spawner this enemy walks in, and the battle around it; an empty field without one.
    EnemyManager* wave() const;
    const FieldLinks& field() const;
    ke::Node* effectLayer() const;

    // Starts one walk: the state, the move and its animation, each wrapped so the speed factor reaches it.
    void startWalk(int state, const ke::Vec2& by, float distance, EnemyLook::Motion look, bool flipped,
                   int moveTag, int animTag);
    void runTaggedAnimation(EnemyLook::Motion look, int tag);
    void applySpeedFactor();
    void stopStriking();
    void launchProjectile(const ke::Vec2& to, float duration);
    void apply(SteeringMove move);
    bool onTouchBegan(ke::Touch* touch, ke::Event* event);
    float pointsPerSecond() const;

    int m_state = 0;
    LevelInfo* m_LevelEnemyInfo = nullptr;
    EnemyInfo m_EnemyLevelInfo;
    ke::Sprite* m_EnemySprite = nullptr;
    int m_EnemyLocation = 0;
    bool m_IsSeleced = false;
    bool m_isDead = false;
    int m_EnemyHp = 0;
    float m_heightOffset = 0.0f;
    int m_EnemyAttackPosX = -1;
    std::vector<int> m_hitList;
    HpProgress* m_hpBar = nullptr;
    bool m_isSlowed = false;
    float m_speedFactor = 1.0f;
    bool m_isBurning = false;
    ke::Sprite* m_freezeEffect = nullptr;
    ke::Sprite* m_fireEffect = nullptr;
    int m_slowGrade = 1;
    int m_burnGrade = 1;
    ke::Sprite* m_selectedMarker = nullptr;
    ke::Sprite* m_shadow = nullptr;
    ke::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
