#pragma once

#include "engine/actions/ScaleTo.h"

namespace ke {

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    float _factorX = 1, _factorY = 1;
};

}  // namespace ke
