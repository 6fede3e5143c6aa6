#include "engine/core/TransitionPageTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"

namespace ke {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kShadowWidth = 36;

// A quad whose left and right edges have colours of their own.
void drawHorizontalGradient(Renderer& renderer, float left, float right, float height, const Color4B& atLeft,
                            const Color4B& atRight) {
    if (right <= left) return;
    RenderVertex corners[4];
    makeColorQuad(corners, AffineTransform::IDENTITY, Rect(left, 0, right - left, height), atLeft);
    for (RenderVertex* corner : {&corners[1], &corners[2]}) {
        corner->r = atRight.r;
        corner->g = atRight.g;
        corner->b = atRight.b;
        corner->a = atRight.a;
    }
    renderer.drawQuad(0, BlendMode::Alpha, corners);
}

}  // namespace

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene) {
    auto* transition = new TransitionPageTurn();
    return autoreleased(transition, transition->initWithDuration(duration, scene));
}

float TransitionPageTurn::foldXAt(float progress, float width) {
    return width * (1 - std::clamp(progress, 0.0f, 1.0f));
}

void TransitionPageTurn::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float width = static_cast<float>(renderer.getDesignWidth());
    const float height = static_cast<float>(renderer.getDesignHeight());
    const float progress = getProgress();
    const float foldX = foldXAt(progress, width);

    _inScene->visit(renderer, nodeToWorld, true);
    // The part of the old page still lying flat: everything left of the fold.
    if (foldX > 0) {
        renderer.beginStencil();
        RenderVertex corners[4];
        makeColorQuad(corners, AffineTransform::IDENTITY, Rect(0, 0, foldX, height),
                      Color4B(255, 255, 255, 255));
        renderer.drawQuad(0, BlendMode::Opaque, corners);
        renderer.beginStencilledContent();
        _outScene->visit(renderer, nodeToWorld, true);
        renderer.endStencil(false);
    }
    drawFold(renderer, foldX, width, height, progress);
}

void TransitionPageTurn::drawFold(Renderer& renderer, float foldX, float width, float height,
                                  float progress) const {
    // Deepest while the page stands up from the new scene, gone when it lies flat again.
    const float lift = std::sin(progress * kPi);
    const auto shade = [](float alpha) {
        return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    };
    drawHorizontalGradient(renderer, foldX, std::min(width, foldX + kShadowWidth), height,
                           Color4B(0, 0, 0, shade(0.55f * lift)), Color4B(0, 0, 0, 0));

    // The turned part of the page, mirrored over the fold: its back, lit brighter towards its edge.
    const float flapLeft = std::max(0.0f, 2 * foldX - width);
    if (foldX <= flapLeft) return;
    drawHorizontalGradient(renderer, std::max(0.0f, flapLeft - kShadowWidth / 2), flapLeft, height,
                           Color4B(0, 0, 0, 0), Color4B(0, 0, 0, shade(0.35f * lift)));
    drawHorizontalGradient(renderer, flapLeft, foldX, height, Color4B(246, 241, 228, 255),
                           Color4B(196, 188, 172, 255));
}

}  // namespace ke
