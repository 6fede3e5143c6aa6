#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace ke {

// Happens all at once, in the first step after it starts.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

  private:
    bool _done = false;
};

}  // namespace ke
