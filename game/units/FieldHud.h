#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Node;
}

// What the lattice and obstacle layers ask of the battle display: the lattice picture while a bar is
// dragged and the operate panel of a touched bar. A battle without a display shows neither.
class FieldHud {
  public:
    virtual ~FieldHud() = default;

    virtual void showLattice(bool shown) = 0;
    virtual void hideOperateButton() = 0;
    virtual void showOperateButton(ke::Node* unit, const ke::Vec2& at) = 0;
    virtual void hideOperateButtonIfDead(ke::Node* unit) = 0;
};
