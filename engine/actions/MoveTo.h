#pragma once

#include "engine/actions/MoveBy.h"

namespace ke {

// Moves to a position; the displacement is measured when the action starts.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 _end;
};

}  // namespace ke
