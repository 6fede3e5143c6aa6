#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ke {

// Where a frame of the design size is shown inside a window of another size: scaled to fit with
// its aspect kept, centred, the rest left as bars (show-all).
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    static Letterbox fit(int outputWidth, int outputHeight, int designWidth, int designHeight);
};

// The SDL_Renderer backend. Every frame is composed into a texture of the design size (so
// screenshots do not depend on the window) and shown letterboxed; on the headless driver with a
// frame of exactly the design size the window itself is that picture, so frames are drawn straight
// into it and the copy is saved (on Mesa's software GL that copy is a fifth of the frame's cost).
// Stencils are render targets:
// the stencil shape is drawn into a mask, the clipped children into a layer, the mask multiplies
// the layer (custom blend modes where the driver has them, the CPU on the software renderer) and
// the layer is composited onto what lies below.
class SdlRenderer : public Renderer {
  public:
    // Tries the driver named by SDL_RENDER_DRIVER when set (the setting), then `fastest` (what an
    // earlier start found), else OpenGL, OpenGL ES 2 and the software renderer in that order, passing
    // over a GL that is itself drawn on the CPU: there the software renderer with our own filler is the
    // faster one. nullptr (with a logged reason) when none can be created.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, int designWidth, int designHeight,
                                               bool vsync, const std::string& fastest = "");
    ~SdlRenderer() override;

    const std::string& getDriverName() const { return _driverName; }
    bool hasCustomBlending() const { return _customBlend; }
    void setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    bool holdsUploadedPixels() const override { return true; }
    bool readPixels(std::vector<std::uint8_t>& rgba) override;
    // Waits until the device has drawn everything submitted so far (GL drivers draw on their own
    // threads after the calls return), by reading one pixel back. Benchmarks time whole frames with it.
    void finish();

  protected:
    void onBeginFrame() override;
    void submit(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                const std::vector<int>& indices) override;
    void onBeginStencil() override;
    void onBeginStencilledContent() override;
    void onEndStencil(bool inverted) override;
    void onEndFrame() override;
    // On the CPU path the picture is a copy of the canvas.
    bool keepFramePrefix() override;
    bool drawFramePrefix() override;

  private:
    SdlRenderer(SDL_Renderer* renderer, std::string driverName, int designWidth, int designHeight);
    bool initTargets();
    // The target the frame is drawn into: the window when it is drawn straight, else _frame.
    SDL_Texture* frameTarget() const { return _drawsToWindow ? nullptr : _frame; }
    bool windowKeepsDesignFrame() const;
    int toSdlBlend(BlendMode mode) const;
    SDL_Texture* acquireTarget();
    void releaseTarget(SDL_Texture* target);
    void pushTarget(SDL_Texture* target);
    void popTarget();
    void bindTopTarget();
    // Level 0 is the frame, higher levels the stencil masks and layers above it.
    void bindTarget(std::size_t level);
    void showFrameLetterboxed();
    // A GL driver draws on its own threads after the calls return; frames sent faster than it draws
    // pile up in its queue (and its memory). Each frame waits for the one before it to be drawn.
    void loadFrameFences();
    void waitForFrameBeforeLast();
    // The software renderer fills each triangle through a scratch surface of its own, several times
    // slower than filling it here; every batch is filled here, on a canvas that is written back to the
    // device only when the device itself must draw (stencil layers) and at the end of the frame.
    bool fillOnCpu(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                   const std::vector<int>& indices);
    // Consecutive CPU batches share one read back; anything else the device draws first puts the
    // canvas back into the target.
    void writeCanvasBack();
    // What the canvas goes back to the bound target through. A window drawn straight that keeps the
    // same words without their alpha (the offscreen one, most X visuals) gets a texture of its own
    // format, so the copy is a plain copy instead of SDL converting every pixel; frames are opaque.
    // Stencil layers keep their alpha through the other one.
    SDL_Texture* canvasTexture();
    // On the CPU path the frame's clear waits: if a CPU batch comes first the canvas starts as the
    // clear colour and the frame is never read back; anything else clears the target first.
    void clearPendingFrame();
    void clearTransparent();
    void maskOnDevice(SDL_Texture* mask, SDL_Texture* layer, bool inverted);
    void maskOnCpu(SDL_Texture* mask, SDL_Texture* layer, bool inverted);
    bool readTarget(SDL_Texture* target, std::vector<std::uint8_t>& rgba);

    SDL_Renderer* _renderer;
    std::string _driverName;
    bool _customBlend = false;
    int _premultipliedBlend = 0;
    int _keepInsideBlend = 0;
    int _keepOutsideBlend = 0;
    std::uint8_t _clear[3] = {0, 0, 0};
    SDL_Texture* _frame = nullptr;
    bool _drawsToWindow = false;
    bool _fillsOnCpu = false;
    std::unordered_map<TextureId, PixelBuffer> _cpuTextures;
    PixelBuffer _canvas;
    std::vector<std::uint32_t> _keptCanvas;
    bool _canvasHeld = false;
    bool _clearPending = false;
    SDL_Texture* _canvasTexture = nullptr;
    SDL_Texture* _windowCanvasTexture = nullptr;
    SDL_Texture* _cpuComposite = nullptr;
    std::vector<SDL_Texture*> _targetStack;
    std::vector<SDL_Texture*> _freeTargets;
    std::vector<SDL_Texture*> _pendingMasks;
    std::unordered_map<TextureId, SDL_Texture*> _textures;
    TextureId _nextTexture = 1;
    struct FrameFences {
        void* (*fenceSync)(unsigned condition, unsigned flags) = nullptr;
        unsigned (*clientWaitSync)(void* sync, unsigned flags, std::uint64_t timeout) = nullptr;
        void (*deleteSync)(void* sync) = nullptr;
    } _fences;
    void* _lastFrameFence = nullptr;
    std::vector<std::uint8_t> _maskPixels;
    std::vector<std::uint8_t> _layerPixels;
};

}  // namespace ke
