#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Node;
}

// The battle's controller as the units use it: the energy that bars cost and kills and broken
// obstacles pay back, the crystal the enemies strike, the flags that stop damage, the tasks and the
// win, and the layer their effects are drawn on. The battle implements it; tests give a small one.
class FieldController {
  public:
    virtual ~FieldController() = default;

    virtual int getEnergyHp() const = 0;
    // The energy bar alone shows `value` (a preview while a bar is dragged out).
    virtual void setEnergyProgress(int value) = 0;
    virtual void reduceEnergyHp(int amount) = 0;
    virtual void energyShortWarning() = 0;
    // Energy flies to the bar from `from`.
    virtual void plusEnergyHp(int amount, const ke::Vec2& from) = 0;

    virtual int getCrystalHp() const = 0;
    virtual void reduceCrystalHp(int damage) = 0;

    virtual bool getIsEnemyPaused() const = 0;
    virtual bool getIsLevelWon() const = 0;
    virtual bool getIsSpeedUp() const = 0;
    // Whether the crystal found an enemy to shoot at.
    virtual void setIsExistEnemy(bool exist) = 0;

    // Fire has broken one more obstacle.
    virtual void countBrokenFraise() = 0;
    virtual void updatePC(int wave) = 0;
    virtual void completeTask(int id) = 0;
    // The last wave is destroyed: the level is won from now on, and the third task is judged.
    virtual void setLevelWon() = 0;
    virtual void runWinStar() = 0;
    // The pause after the win is over: the enemies freeze and the result screen opens.
    virtual void showWonResult() = 0;

    // The layer that damage numbers, projectiles and celebrations are added to.
    virtual ke::Node* effectLayer() = 0;
};
