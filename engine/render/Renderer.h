#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace ke {

// What the scene graph draws through. Geometry arrives in design points (y up); draws that share a
// texture and blend mode are merged into one device call, so a row of sprites from one atlas costs
// one call. A draw also joins an earlier batch of its kind when nothing drawn since then overlaps it:
// a crowd whose shadow, body and bar alternate becomes one batch of each, and since no pixel is
// covered by two draws that changed order, the picture is the same. Backends only submit finished
// batches and manage render targets.
//
// Stencils: a clipping node calls beginStencil(), draws its stencil shape, calls
// beginStencilledContent(), draws its children, and calls endStencil(inverted). Calls nest.
// The shape counts by where it is drawn, not by its colour: an invisible polygon still clips. With
// an alpha threshold of 1 (the default) a textured stencil counts as its whole quad; below 1 the
// texture's own alpha shapes the mask.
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
    // The live renderer with this serial, or nullptr once it is gone.
    static Renderer* findBySerial(unsigned serial);
    int getDesignWidth() const { return _designWidth; }
    int getDesignHeight() const { return _designHeight; }
    // False for a renderer whose frames nobody sees: the Director then builds no draw data for it.
    virtual bool showsFrames() const { return true; }

    // rgba: width * height pixels, four bytes each (r, g, b, a), top row first.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
    // Whether the renderer keeps the pixels it was given, so the caller need not.
    virtual bool holdsUploadedPixels() const { return false; }

    void beginFrame();
    void drawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(TextureId texture, BlendMode blend, const RenderVertex corners[4]);
    void beginStencil(float alphaThreshold = 1);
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
    // What does not move is not drawn again: when a frame begins with the same batches as the last
    // one, a backend that kept the picture those batches left puts it back instead. keepFramePrefix()
    // comes right after the batches it is to keep were submitted, drawFramePrefix() in place of
    // submitting them; both say false when the backend cannot.
    virtual bool keepFramePrefix() { return false; }
    virtual bool drawFramePrefix() { return false; }

  private:
    // A rectangle in target pixels that holds one draw.
    struct Bounds {
        float left, top, right, bottom;
        bool overlaps(const Bounds& other) const {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
        void include(const Bounds& other);
    };
    struct Batch {
        TextureId texture = 0;
        BlendMode blend = BlendMode::Alpha;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        std::vector<Bounds> draws;
        Bounds all{};
        bool covers(const Bounds& draw) const;
    };
    // The open batch a draw of this kind and place joins, or a new one at the end.
    Batch& batchFor(TextureId texture, BlendMode blend, const Bounds& draw);
    void flush();
    // How many of the first batches to submit are already on the target (the kept picture), and
    // after how many the picture is to be kept.
    std::size_t startFromKeptPrefix(std::size_t& keepAfter);
    std::size_t sameAsLastFrameStart() const;

    int _designWidth;
    int _designHeight;
    unsigned _serial;
    int _drawCalls = 0;
    int _stencilDepth = 0;
    // The batches since the last stencil boundary, in the order they reach the device; the first
    // _openBatches are in use, the rest keep their storage for the next frames.
    std::vector<Batch> _batches;
    std::size_t _openBatches = 0;
    // The first batches of the last frame, and how many of them the backend keeps the picture of.
    std::vector<Batch> _frameStart;
    std::size_t _keptPrefix = 0;
    bool _atFrameStart = false;
    // One entry per open stencil: its alpha threshold while its shape is drawn, or a negative value
    // once its content is being drawn.
    std::vector<float> _stencilShapes;
};

}  // namespace ke
