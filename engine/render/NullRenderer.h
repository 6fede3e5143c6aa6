#pragma once

#include "engine/render/Renderer.h"

namespace ke {

// Draws nothing and needs no video device, for logic tests and headless tools. The Director never
// draws a frame into it; a scene visited into it directly is batched and its draw calls counted, so
// tests can check how a scene would be drawn.
class NullRenderer : public Renderer {
  public:
    NullRenderer(int designWidth = 540, int designHeight = 960) : Renderer(designWidth, designHeight) {}

    bool showsFrames() const override { return false; }
    TextureId createTexture(int, int, const std::uint8_t*) override { return _nextTexture++; }
    void destroyTexture(TextureId) override {}
    bool readPixels(std::vector<std::uint8_t>&) override { return false; }

  protected:
    void onBeginFrame() override {}
    void submit(TextureId, BlendMode, const std::vector<RenderVertex>&, const std::vector<int>&) override {}
    void onBeginStencil() override {}
    void onBeginStencilledContent() override {}
    void onEndStencil(bool) override {}
    void onEndFrame() override {}

  private:
    TextureId _nextTexture = 1;
};

}  // namespace ke
