#pragma once

#include "engine/core/TransitionMoveInL.h"

namespace ke {

// The new scene slides in from the right edge over the old one.
class TransitionMoveInR : public TransitionMoveInL {
  public:
    static TransitionMoveInR* create(float duration, Scene* scene);

    float inSceneXAt(float progress, float width) const override;

  protected:
    TransitionMoveInR() = default;
};

}  // namespace ke
