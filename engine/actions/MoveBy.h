#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace ke {

// Moves by a displacement. Moves made by others meanwhile (another MoveBy, the game) are kept: the
// action adds its own progress to wherever the node is.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

}  // namespace ke
