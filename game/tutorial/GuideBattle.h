#pragma once

namespace ke {
class Node;
}

// The battle as its tutorial uses it: the layer the overlays and the tutorial's timers live on, the
// freeze the steps lay over the enemies and obstacles, what the per-frame steps wait for, and the
// remote's frame that a step moves to what it points at. The battle implements it.
class GuideBattle {
  public:
    virtual ~GuideBattle() = default;

    virtual ke::Node* layer() const = 0;
    // Freezes or unfreezes the enemies and obstacles, without the pause shade.
    virtual void freezeEnemies(bool frozen) = 0;
    // Resumes the whole battle scene.
    virtual void resumeBattle() = 0;
    // Neither ended, nor waiting for a pack or a result, nor under the pause list.
    virtual bool goesOn() const = 0;
    virtual bool isPauseListOpen() const = 0;

    virtual int getEnergyHp() const = 0;
    virtual int getCrystalHp() const = 0;
    virtual int getMaxCrystalHp() const = 0;
    virtual int getWave() const = 0;
    virtual int getEnemiesAlive() const = 0;

    virtual void focusCell(int row, int column) = 0;
    // The open operate panel's grid: row 0 its two elements, row 1 upgrade and remove.
    virtual void focusOperate(int row, int column) = 0;
    virtual bool isOperateShown() const = 0;
};
