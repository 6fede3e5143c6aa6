#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace ke {

// What the scene graph draws through. Geometry arrives in design points (y up); consecutive
// draws that share a texture and blend mode are merged into one device call, so a row of sprites
// from one atlas costs one call. Backends only submit finished batches and manage render targets.
//
// Stencils: a clipping node calls beginStencil(), draws its stencil shape, calls
// beginStencilledContent(), draws its children, and calls endStencil(inverted). Calls nest.
class Renderer {
public:
    Renderer(int designWidth, int designHeight);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the running program draws with (nullptr before one is installed).
    static Renderer* getCurrent();
    static void setCurrent(Renderer* renderer);

    // Distinguishes renderer instances, so a texture uploaded to an earlier one is uploaded again.
    unsigned getSerial() const { return _serial; }
    int getDesignWidth() const { return _designWidth; }
    int getDesignHeight() const { return _designHeight; }

    // rgba: width * height pixels, four bytes each (r, g, b, a), top row first.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    void beginFrame();
    void drawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(TextureId texture, BlendMode blend, const RenderVertex corners[4]);
    void beginStencil();
    void beginStencilledContent();
    void endStencil(bool inverted);
    void endFrame();

    // The last composed frame at the design size, top row first; false when the backend has none.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba) = 0;

    // Device draw calls of the current frame (or of the last one, after endFrame).
    int getDrawCalls() const { return _drawCalls; }
    int getStencilDepth() const { return _stencilDepth; }

protected:
    virtual void onBeginFrame() = 0;
    // Batches arrive in target pixels with y down (the flip from design points is done here).
    virtual void submit(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                        const std::vector<int>& indices) = 0;
    virtual void onBeginStencil() = 0;
    virtual void onBeginStencilledContent() = 0;
    virtual void onEndStencil(bool inverted) = 0;
    virtual void onEndFrame() = 0;
    // Backends count the extra device calls that compositing costs.
    void countDrawCall() { ++_drawCalls; }

private:
    void flush();

    int _designWidth;
    int _designHeight;
    unsigned _serial;
    int _drawCalls = 0;
    int _stencilDepth = 0;
    TextureId _batchTexture = 0;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::vector<RenderVertex> _batchVertices;
    std::vector<int> _batchIndices;
};

}  // namespace ke
