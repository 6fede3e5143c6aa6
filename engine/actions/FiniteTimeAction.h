#pragma once

#include "engine/actions/Action.h"

namespace ke {

// An action with a known duration (0 for instant ones), which is what sequences can chain.
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

  protected:
    float _duration = 0;
};

}  // namespace ke
