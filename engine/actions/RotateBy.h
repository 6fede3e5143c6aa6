#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

// Turns by an angle (degrees, clockwise) from where the node is when it starts.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float _angle = 0;
    float _start = 0;
};

}  // namespace ke
