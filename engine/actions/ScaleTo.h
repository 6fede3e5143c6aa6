/*
 * Declares a scale change from the node's current scale to fixed end values, with each axis
 * independent.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace ke {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float _startX = 1, _startY = 1;
    // Set at init; ScaleBy recomputes them at each start.
    float _endX = 1, _endY = 1;
};

}  // namespace ke
