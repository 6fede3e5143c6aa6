#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Node;
}

// What the lattice and obstacle layers ask of the battle display beyond energy: the lattice picture
// while a bar is dragged, the operate panel of a touched bar, and the tutorial's hand-overs after a
// bar is built, touched or upgraded. The display registers itself through BattleField::setHud; a
// battle without one shows no lattice picture and no panel, and runs no tutorial.
class FieldHud {
  public:
    virtual ~FieldHud() = default;

    virtual void showLattice(bool shown) = 0;
    virtual void hideOperateButton() = 0;
    virtual void showOperateButton(ke::Node* unit, const ke::Vec2& at) = 0;
    virtual void hideOperateButtonIfDead(ke::Node* unit) = 0;

    virtual void delayTotoGuideTipesFireitem() = 0;
    virtual void delayTotoGuideTipesUpgradeFiredefensive() = 0;
    virtual void delayTotoGuideTipesIceitem() = 0;
    virtual void delayTotoGuideTipesWooditem2() = 0;
    virtual void startGuideTipesOver() = 0;
    virtual void delayTotoGuideTipesDoUpgradeFiredefensive() = 0;
    virtual void delayTotoGuideTipesShowUpgradeFiredefensive() = 0;
    virtual void delayTotoGuideTipesWooddefensive2() = 0;
};
