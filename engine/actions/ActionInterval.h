#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace ke {

// Runs over a duration; update(t) receives the linear progress 0..1. Subclass it for custom effects:
// override startWithTarget (call the base first), update and, if needed, stop.
class ActionInterval : public FiniteTimeAction {
  public:
    // Time comparisons allow this much slack so that float frame times add up to whole durations.
    static constexpr double kTimeEpsilon = 1e-6;

    bool initWithDuration(float duration);
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since start; may run past the duration by the last frame's surplus.
    double getElapsed() const { return _elapsed; }

  protected:
    float progress() const;

    double _elapsed = 0;
};

}  // namespace ke
