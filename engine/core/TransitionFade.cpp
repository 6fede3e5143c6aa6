/*
 * Draws one scene at a time under a full-frame quad whose opacity follows the transition's
 * progress. The scenes are swapped at the midpoint, where the quad is opaque, so the change itself
 * is never seen.
 */
#include "engine/core/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"

namespace ke {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B(0, 0, 0));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->_color = color;
    transition->autorelease();
    return transition;
}

// Rises and falls linearly: 0.25 and 0.75 both give 0.5, and 0.5 gives 1. Progress outside 0 to 1
// counts as the nearer end.
float TransitionFade::coverAt(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    return p < 0.5f ? p * 2 : (1 - p) * 2;
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float progress = getProgress();
    Scene* shown = progress < 0.5f ? _outScene : _inScene;
    shown->visit(renderer, nodeToWorld, true);
    const float cover = coverAt(progress);
    if (cover <= 0) return;
    // The cover spans the whole frame, whatever the scenes' own sizes.
    const Rect frame(0, 0, static_cast<float>(renderer.getDesignWidth()),
                     static_cast<float>(renderer.getDesignHeight()));
    RenderVertex corners[4];
    // The cover becomes the alpha byte, so 0.5 rounds from 127.5 to 128.
    makeColorQuad(corners, AffineTransform::IDENTITY, frame,
                  Color4B(_color.r, _color.g, _color.b, static_cast<uint8_t>(std::lround(cover * 255))));
    renderer.drawQuad(0, BlendMode::Alpha, corners);
}

}  // namespace ke
