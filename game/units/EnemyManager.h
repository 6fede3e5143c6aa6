#pragma once

#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "game/data/LevelInfo.h"
#include "game/units/FieldLinks.h"
#include "game/units/HitRules.h"
#include "game/units/SpawnSchedule.h"

class Enemy;

// The layer that owns the enemies: it releases the level's spawn rows on a 0.1 s tick in waves,
// sweeps the dead and pays for them, announces the last wave, declares the win, and resolves the hits
// of bars and the crystal's shots. Enemies are its children at z 1 under the tags 0 .. tag count − 1.
class EnemyManager : public ke::Layer {
  public:
    static EnemyManager* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // A level whose file is missing or broken is never played: no enemy comes and the battle sends
    // the player back to the map with a toast.
    bool isLevelReadable() const { return m_levelReadable; }

    virtual int getMCount() const { return m_alive; }
    virtual void setMCount(int count) { m_alive = count; }
    virtual int getPcCount() const { return m_schedule.getPcCount(); }

    void initValue();
    void createEnemyUpdate(float dt);
    void addEnemy(LevelInfo* row);
    void showLastTips();
    void delayWin(float dt);
    void removeNode(ke::Node* node);
    void removeAllEnemy();

    // One hit of a bar on every enemy it reaches.
    void reduceEnemyHp(const BarSource& source, int range, int damage);
    void crystalAttack();
    void delayReduceHp(Enemy* enemy);

    Enemy* getSelectedEnemy() const;
    void selectEnemy(Enemy* enemy);

    const std::vector<int>& getAttackSlots() const { return m_attackSlots; }
    void takeAttackSlot(int x) { m_attackSlots.push_back(x); }
    // The enemies in tag order.
    std::vector<Enemy*> getEnemies() const;
    int getWave() const { return m_schedule.getWave(); }
    bool isWon() const { return m_won; }
    bool isLastTipsShown() const { return m_lastTipsShown; }
    float getSpawnSeconds() const { return m_schedule.getSpawnSeconds(); }

    // The battle around the wave; its enemies reach the battle through it.
    void setLinks(const FieldLinks& links) { m_links = links; }
    const FieldLinks& links() const { return m_links; }

    void update(float dt) override;

  private:
    EnemyManager() = default;
    void sweepDead();
    // Draws enemies that stand together side by side (EnemySpacing); the battle is not touched.
    void spaceApart();
    void declareWin();
    int freeTag() const;

    std::vector<int> m_attackSlots;
    int m_alive = 0;
    int m_tagCount = 0;
    SpawnSchedule m_schedule{{}};
    ke::Vector<LevelInfo*> m_rows;
    bool m_levelReadable = true;
    bool m_sentBack = false;
    bool m_won = false;
    bool m_lastTipsShown = false;
    FieldLinks m_links;
};
