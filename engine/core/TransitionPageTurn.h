#pragma once

#include "engine/core/TransitionScene.h"

namespace ke {

// The old scene is a page turned over from its right edge: a vertical fold sweeps from the right
// edge to the left, the page's back (plain paper) lies folded over what is left of it, and the
// new scene shows beneath with the fold's shadow on it.
class TransitionPageTurn : public TransitionScene {
  public:
    static TransitionPageTurn* create(float duration, Scene* scene);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Where the fold stands at a progress, for a page `width` wide: from the right edge to 0.
    static float foldXAt(float progress, float width);

  protected:
    TransitionPageTurn() = default;

  private:
    void drawFold(Renderer& renderer, float foldX, float width, float height, float progress) const;
};

}  // namespace ke
