/*
 * Draws a rectangle of one colour, keeping that colour in the node's own colour, opacity and
 * content size, which draw reads back each time. The creation paths all end in the initWithColor
 * that takes a width and height, so a later resize or fade has no second copy to keep in step.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"

namespace ke {

namespace {

template <class Init>
LayerColor* make(Init init) {
    auto* layer = new LayerColor();
    return autoreleased(layer, init(layer));
}

}  // namespace

LayerColor* LayerColor::create() {
    return make([](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return make([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return make([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Set after Layer::init, which gives the layer the window's size and would otherwise overwrite
    // this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    // A transparent layer still draws: as a clipping stencil its area counts, not its colour.
    if (size.width <= 0 || size.height <= 0) return;
    RenderVertex corners[4];
    // The displayed values include what cascades from the parents: an opacity of 128 under a
    // cascading parent displayed at 128 is drawn with alpha 64.
    makeColorQuad(corners, nodeToWorld, Rect(Vec2::ZERO, size),
                  Color4B(getDisplayedColor(), getDisplayedOpacity()));
    renderer.drawQuad(0, _blendFunc.toBlendMode(), corners);
}

}  // namespace ke
