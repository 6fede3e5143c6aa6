#pragma once

#include "engine/base/Color.h"
#include "engine/core/TransitionScene.h"

namespace ke {

// The old scene fades out to a colour (black unless told otherwise) in the first half of the
// duration, and the new scene fades in from it in the second half.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // How much of the colour covers the screen at a progress: 0 → 1 → 0.
    static float coverAt(float progress);

  protected:
    TransitionFade() = default;

  private:
    Color3B _color{0, 0, 0};
};

}  // namespace ke
