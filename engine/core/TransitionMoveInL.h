#pragma once

#include "engine/core/TransitionScene.h"

namespace ke {

// The new scene slides in from the left edge over the old one, which stays where it is.
class TransitionMoveInL : public TransitionScene {
  public:
    static TransitionMoveInL* create(float duration, Scene* scene);

    void onEnter() override;

    // Where the new scene's left edge stands at a progress, for a screen `width` wide.
    virtual float inSceneXAt(float progress, float width) const;

  protected:
    TransitionMoveInL() = default;
    void finish() override;
    void onProgress() override { placeInScene(); }

  private:
    void placeInScene();
};

}  // namespace ke
