#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace ke {

// A layer filled with one colour; the colour's alpha becomes the node's opacity, so fades and
// cascading work as for any node. Without a size it covers the design area.
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    BlendFunc _blendFunc;
};

}  // namespace ke
