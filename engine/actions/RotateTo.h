#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float _angle = 0;
    float _start = 0;
    float _turn = 0;
};

}  // namespace ke
