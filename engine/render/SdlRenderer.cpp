/*
 * Draws the batches of the base class through SDL, into a frame of the design size that is scaled
 * to the window at the end, or straight into the window when its pixels can be read back. With
 * SDL's software driver, batches are filled in _canvas instead, which holds the bound target's
 * pixels until writeCanvasBack returns them; that must happen before the target changes or SDL
 * draws. Stencils use a stack of targets: a mask is drawn, set aside while the content gets its
 * own layer, and then applied as the layer is composed onto the target below.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace ke {

namespace {

// Tried in this order, with the software driver as the last resort.
const char* const kPreferredDrivers[] = {"opengl", "opengles2", "software"};

// SDL picks a driver by its index in the list it was built with. The caller must catch -1 itself,
// because SDL would take it as leave to choose any driver.
int driverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

SDL_Renderer* createWithDriver(SDL_Window* window, const std::string& name, bool vsync) {
    const int index = driverIndex(name);
    if (index < 0) return nullptr;
    // The frame, the masks and the content layers are all textures drawn into, so a driver without
    // target support is of no use.
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    flags |= name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    // Choosing a driver by index turns SDL's command batching off by default, for programs that call
    // GL between SDL's calls; this one never does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Left to itself, SDL shows a software renderer's frames through a GL texture: a second renderer,
    // with a full-frame upload and draw on every present (2 ms a frame on Mesa's software GL). The
    // software renderer is there for when GL is not, so its frames go to the window's own framebuffer.
    if (name == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (!renderer) ke::log("renderer: %s unavailable: %s", name.c_str(), SDL_GetError());
    return renderer;
}

// Giving a GL renderer up would unload the driver, and Mesa's drivers leave allocations behind when
// unloaded; once a GL renderer was made, the library stays loaded for the life of the program.
bool holdGlLibrary() {
    // The static makes the attempt happen once and keeps its result; no matching unload is made,
    // which is what keeps the library loaded.
    static const bool held = SDL_GL_LoadLibrary(nullptr) == 0;
    return held;
}

// The GL implementation's name when it is one of Mesa's rasterisers on the CPU (llvmpipe, softpipe,
// swrast), else empty. Called with the context of a GL renderer just created, which SDL leaves current.
std::string softwareGlRasteriser() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    // Without an answer the result is empty, and the caller treats the driver like one that runs
    // on a graphics device.
    if (!text) return {};
    const std::string name(reinterpret_cast<const char*>(text));
    // The reported name may carry version details around the driver's own, so a substring is
    // looked for.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (name.find(cpu) != std::string::npos) return name;
    }
    return {};
}

}  // namespace

// Takes the smaller of the two scales so the whole design fits, and centres it. A 540 x 960 design
// in a 1920 x 1080 output has scales 3.56 and 1.125; at 1.125 it becomes 608 x 1080 (607.5 rounded
// up) at x = 656, y = 0. An empty size returns the default box.
Letterbox Letterbox::fit(int outputWidth, int outputHeight, int designWidth, int designHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || designWidth <= 0 || designHeight <= 0) return box;
    const double scale = std::min(static_cast<double>(outputWidth) / designWidth,
                                  static_cast<double>(outputHeight) / designHeight);
    box.width = static_cast<int>(designWidth * scale + 0.5);
    box.height = static_cast<int>(designHeight * scale + 0.5);
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

// Tries the hinted driver, then `fastest`, then the preferred ones, and returns the first that can
// be created and can render to textures. A name may occur twice and is then simply tried again.
// The result is null when no candidate works.
std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, int designWidth, int designHeight,
                                                 bool vsync, const std::string& fastest) {
    std::vector<std::string> drivers;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A driver named by the hint or the caller switches off the test for GL on the CPU below, so
    // that choice is kept even where the software renderer would be faster.
    const bool chosen = (forced && *forced) || !fastest.empty();
    if (forced && *forced) drivers.push_back(forced);
    if (!fastest.empty()) drivers.push_back(fastest);
    for (const char* name : kPreferredDrivers) drivers.push_back(name);
    bool glOnCpu = false;
    for (const std::string& name : drivers) {
        const bool gl = name != "software";
        // Once one GL driver turned out to draw on the CPU, the others would end in the same
        // rasteriser.
        if (gl && glOnCpu) continue;
        SDL_Renderer* device = createWithDriver(window, name, vsync);
        if (!device) continue;
        // The library is held before the device can be destroyed below, since that would otherwise
        // unload it. The rasteriser is asked for right after creation, while the device's context
        // is still current.
        if (!chosen && gl && holdGlLibrary()) {
            if (const std::string rasteriser = softwareGlRasteriser(); !rasteriser.empty()) {
                ke::log("renderer: %s draws on the CPU (%s); the software renderer is faster there", name.c_str(),
                        rasteriser.c_str());
                SDL_DestroyRenderer(device);
                glOnCpu = true;
                continue;
            }
        }
        // The new object owns the device from here on, so when initTargets fails its destructor
        // gives the device up before the next driver is tried.
        std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(device, name, designWidth, designHeight));
        if (renderer->initTargets()) {
            ke::log("renderer: %s, %dx%d frame%s", name.c_str(), designWidth, designHeight,
                    renderer->_customBlend ? "" : ", stencils composed on the CPU");
            return renderer;
        }
        ke::log("renderer: %s cannot render to textures: %s", name.c_str(), SDL_GetError());
    }
    return nullptr;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string driverName, int designWidth, int designHeight)
    : Renderer(designWidth, designHeight), _renderer(renderer), _driverName(std::move(driverName)) {
    SDL_RendererInfo info;
    // The device's own flags decide, not the driver name, whether batches are filled by the
    // rasteriser here.
    _fillsOnCpu = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    loadFrameFences();
}

void SdlRenderer::loadFrameFences() {
    // The browser paces the frames itself, and a WebGL 1 context has no fences behind the names.
#ifndef __EMSCRIPTEN__
    if (_driverName != "opengl" && _driverName != "opengles2") return;
    // GL 3.2 and GL ES 3 have fences; without them frames are sent as before.
    _fences.fenceSync = reinterpret_cast<decltype(_fences.fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
    _fences.clientWaitSync =
        reinterpret_cast<decltype(_fences.clientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
    _fences.deleteSync = reinterpret_cast<decltype(_fences.deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
    // All three functions or none: the reset leaves fenceSync null, which is the one
    // waitForFrameBeforeLast tests.
    if (!_fences.fenceSync || !_fences.clientWaitSync || !_fences.deleteSync) _fences = FrameFences();
#endif
}

// Keeps the CPU from running ahead of the device by more than about a frame. At the end of frame 5
// a fence is placed behind its commands, then the one from frame 4 is waited for and deleted.
void SdlRenderer::waitForFrameBeforeLast() {
    if (!_fences.fenceSync) return;
    constexpr unsigned kGpuCommandsComplete = 0x9117;
    constexpr unsigned kFlushCommands = 0x1;
    constexpr std::uint64_t kOneSecond = 1000000000;
    // SDL queues its own commands; they must reach GL before the fence does.
    SDL_RenderFlush(_renderer);
    void* fence = _fences.fenceSync(kGpuCommandsComplete, 0);
    if (_lastFrameFence) {
        // The time limit keeps a stuck device from blocking the program for good; the result is
        // not looked at, and the frame goes on either way.
        _fences.clientWaitSync(_lastFrameFence, kFlushCommands, kOneSecond);
        _fences.deleteSync(_lastFrameFence);
    }
    _lastFrameFence = fence;
}

// The fence and the textures go before the device, because destroying an SDL renderer also takes
// its context and its remaining textures with it.
SdlRenderer::~SdlRenderer() {
    if (_lastFrameFence) _fences.deleteSync(_lastFrameFence);
    for (auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
    for (SDL_Texture* target : _freeTargets) SDL_DestroyTexture(target);
    for (SDL_Texture* mask : _pendingMasks) SDL_DestroyTexture(mask);
    // Level 0 is _frame, which is destroyed by itself below; starting at 1 avoids destroying it
    // twice.
    for (std::size_t i = 1; i < _targetStack.size(); ++i) SDL_DestroyTexture(_targetStack[i]);
    if (_cpuComposite) SDL_DestroyTexture(_cpuComposite);
    if (_canvasTexture) SDL_DestroyTexture(_canvasTexture);
    if (_windowCanvasTexture) SDL_DestroyTexture(_windowCanvasTexture);
    if (_frame) SDL_DestroyTexture(_frame);
    SDL_DestroyRenderer(_renderer);
}

// Creates the frame and binds it once as a target, to prove that the driver can draw into
// textures. Also prepares the blend modes and finds out whether the driver accepts them. Must
// succeed before the first frame, since it puts the bottom level on the target stack.
bool SdlRenderer::initTargets() {
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               getDesignWidth(), getDesignHeight());
    if (!_frame || SDL_SetRenderTarget(_renderer, _frame) != 0) return false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetTextureScaleMode(_frame, SDL_ScaleModeLinear);
    _premultipliedBlend = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Multiplies what is in the target by the alpha of the mask drawn over it: 255 keeps a pixel,
    // 0 erases it, and the mask's colour does not count. The next mode does the reverse.
    _keepInsideBlend =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    _keepOutsideBlend = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // SDL reports an unsupported mode only when it is set, so the frame serves as the trial
    // texture.
    _customBlend = SDL_SetTextureBlendMode(_frame, static_cast<SDL_BlendMode>(_keepInsideBlend)) == 0 &&
                   SDL_SetTextureBlendMode(_frame, static_cast<SDL_BlendMode>(_premultipliedBlend)) == 0;
    // The trial leaves a custom mode on the frame; without blending it replaces what is below when
    // shown.
    SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    _targetStack.push_back(_frame);
    return true;
}

bool SdlRenderer::windowKeepsDesignFrame() const {
    // The offscreen driver's window is a single buffer that keeps its pixels after presenting, so
    // it can be read back like the frame texture; a real window's back buffer is gone once shown.
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "offscreen") != 0) return false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Drawing straight into the window does no scaling, so the sizes must be equal.
    return width == getDesignWidth() && height == getDesignHeight();
}

void SdlRenderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The kept picture was painted over the old colour. Emptying it makes the size test in
    // drawFramePrefix fail, so the frame's start is drawn again.
    if (r != _clear[0] || g != _clear[1] || b != _clear[2]) _keptCanvas.clear();
    _clear[0] = r;
    _clear[1] = g;
    _clear[2] = b;
}

int SdlRenderer::toSdlBlend(BlendMode mode) const {
    switch (mode) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Premultiplied:
            // Without custom modes the nearest built-in one is straight alpha. Batches filled on
            // the CPU never come through here and keep their own mode.
            return _customBlend ? _premultipliedBlend : SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    // Every batch of the software renderer is filled on the CPU, so it needs no copy of its own.
    if (_fillsOnCpu) {
        // Both kinds of texture take their ids from one counter, so an id means the same texture
        // wherever it is looked up.
        const TextureId id = _nextTexture++;
        SoftwareRasterizer::fromRgba(rgba, width, height, _cpuTextures[id]);
        return id;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        ke::log("renderer: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        // 0 is the id of no texture, so draws that use it come out as plain coloured geometry.
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = _nextTexture++;
    _textures[id] = texture;
    return id;
}

void SdlRenderer::destroyTexture(TextureId texture) {
    _cpuTextures.erase(texture);
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
}

void SdlRenderer::onBeginFrame() {
    while (_targetStack.size() > 1) popTarget();
    // Decided anew for each frame, as the window may have changed size, and before the bottom
    // target is bound, because it settles where the frame is drawn.
    _drawsToWindow = windowKeepsDesignFrame();
    bindTopTarget();
    _clearPending = true;
    // On the CPU path the clear waits, so that the first fill can write the colour directly into
    // the canvas, or a kept picture can take its place.
    if (!_fillsOnCpu) clearPendingFrame();
}

void SdlRenderer::clearPendingFrame() {
    if (!_clearPending) return;
    _clearPending = false;
    SDL_SetRenderDrawColor(_renderer, _clear[0], _clear[1], _clear[2], 255);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::submit(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                         const std::vector<int>& indices) {
    if (_fillsOnCpu && fillOnCpu(texture, blend, vertices, indices))
        return;
    // Pixels still in the canvas were drawn earlier than this batch, so they must reach the target
    // first.
    writeCanvasBack();
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        auto it = _textures.find(texture);
        if (it == _textures.end()) return;
        sdlTexture = it->second;
        SDL_SetTextureBlendMode(sdlTexture, static_cast<SDL_BlendMode>(toSdlBlend(blend)));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(toSdlBlend(blend)));
    }
    const int stride = static_cast<int>(sizeof(RenderVertex));
    // drawTriangles turns empty draws away, so a submitted batch has at least one vertex.
    const RenderVertex& first = vertices.front();
    // Position, colour and texture coordinates are read from the same interleaved array, each from
    // its own first field, with the vertex size as the step. The four colour bytes lie in the
    // order of SDL_Color.
    SDL_RenderGeometryRaw(_renderer, sdlTexture, &first.x, stride,
                          reinterpret_cast<const SDL_Color*>(&first.r), stride, &first.u, stride,
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          static_cast<int>(sizeof(int)));
}

// Draws a batch into _canvas, which first has to hold what the bound target shows: the clear
// colour if nothing was drawn yet, else the pixels read back from it. Later batches for the same
// target find the canvas held and skip both. On false the caller goes on with SDL.
bool SdlRenderer::fillOnCpu(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                            const std::vector<int>& indices) {
    const PixelBuffer* pixels = nullptr;
    if (texture != 0) {
        auto it = _cpuTextures.find(texture);
        if (it == _cpuTextures.end()) return false;
        pixels = &it->second;
    }
    // Every target (the window too, when drawn straight) is of the design size.
    const int width = getDesignWidth(), height = getDesignHeight();
    _canvas.width = width;
    _canvas.height = height;
    _canvas.pixels.resize(static_cast<std::size_t>(width) * height);
    // writeCanvasBack will need this texture, so the canvas is not taken over unless it can be
    // created.
    if (!canvasTexture()) return false;
    if (!_canvasHeld && _clearPending) {
        // A clear colour of 16, 32, 48 becomes 0xff102030, opaque in ARGB order. It fills the
        // whole canvas, so the device need not clear as well.
        _clearPending = false;
        const std::uint32_t clear =
            0xff000000u | std::uint32_t{_clear[0]} << 16 | std::uint32_t{_clear[1]} << 8 | _clear[2];
        std::fill(_canvas.pixels.begin(), _canvas.pixels.end(), clear);
        _canvasHeld = true;
    }
    if (!_canvasHeld) {
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _canvas.pixels.data(),
                                 width * 4) != 0)
            return false;
        _canvasHeld = true;
    }
    SoftwareRasterizer::drawTriangles(_canvas, pixels, blend, vertices, indices);
    return true;
}

// Copies the canvas as it stands after the batches to keep. Inside a stencil it would hold a layer
// and not the frame, so only the bottom level qualifies.
bool SdlRenderer::keepFramePrefix() {
    if (!_fillsOnCpu || !_canvasHeld || _targetStack.size() != 1) return false;
    _keptCanvas = _canvas.pixels;
    return true;
}

bool SdlRenderer::drawFramePrefix() {
    // A clear still pending shows that nothing has been drawn in this frame, so the whole canvas
    // may be replaced. Equal sizes make the copy below fit.
    if (!_fillsOnCpu || !_clearPending || _targetStack.size() != 1 || _keptCanvas.size() != _canvas.pixels.size())
        return false;
    std::copy(_keptCanvas.begin(), _keptCanvas.end(), _canvas.pixels.begin());
    // The kept picture already includes the clear colour; clearing later would wipe it out.
    _clearPending = false;
    _canvasHeld = true;
    return true;
}

// Brings the bound target up to date: carries out a waiting clear, then copies the canvas over it
// if one is held. The next CPU fill has to read the target again, as others may have drawn on it
// by then.
void SdlRenderer::writeCanvasBack() {
    clearPendingFrame();
    if (!_canvasHeld) return;
    _canvasHeld = false;
    SDL_Texture* texture = canvasTexture();
    SDL_UpdateTexture(texture, nullptr, _canvas.pixels.data(), getDesignWidth() * 4);
    SDL_RenderCopy(_renderer, texture, nullptr, nullptr);
}

SDL_Texture* SdlRenderer::canvasTexture() {
    // Matching the window's own pixel format spares a conversion of the whole frame on each copy.
    // The choice depends on the stack depth, so it must be made while the target is still the one
    // the canvas belongs to.
    const bool window = _drawsToWindow && _targetStack.size() == 1 &&
                        SDL_GetWindowPixelFormat(SDL_RenderGetWindow(_renderer)) == SDL_PIXELFORMAT_RGB888;
    SDL_Texture*& texture = window ? _windowCanvasTexture : _canvasTexture;
    if (!texture) {
        texture = SDL_CreateTexture(_renderer, window ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, getDesignWidth(), getDesignHeight());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

// A recycled target still shows its last use, so callers clear it after binding.
SDL_Texture* SdlRenderer::acquireTarget() {
    if (!_freeTargets.empty()) {
        SDL_Texture* target = _freeTargets.back();
        _freeTargets.pop_back();
        return target;
    }
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            getDesignWidth(), getDesignHeight());
    // Layers are copied at their own size, so no filtering is wanted.
    if (target) SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    return target;
}

void SdlRenderer::releaseTarget(SDL_Texture* target) {
    if (target) _freeTargets.push_back(target);
}

void SdlRenderer::pushTarget(SDL_Texture* target) {
    _targetStack.push_back(target);
    bindTopTarget();
}

void SdlRenderer::popTarget() {
    // The frame at level 0 stays on the stack for the renderer's whole life.
    if (_targetStack.size() <= 1) return;
    releaseTarget(_targetStack.back());
    _targetStack.pop_back();
    bindTopTarget();
}

void SdlRenderer::bindTopTarget() {
    bindTarget(_targetStack.size() - 1);
}

void SdlRenderer::bindTarget(std::size_t level) {
    // The bottom level is asked for through frameTarget() because the frame may be going straight
    // into the window.
    SDL_SetRenderTarget(_renderer, level == 0 ? frameTarget() : _targetStack[level]);
}

void SdlRenderer::clearTransparent() {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::onBeginStencil() {
    // Must run while the old target is bound: both a waiting clear and the canvas pixels belong to
    // it, not to the mask.
    writeCanvasBack();
    pushTarget(acquireTarget());
    clearTransparent();
}

void SdlRenderer::onBeginStencilledContent() {
    writeCanvasBack();
    // The mask stays aside until the content is done; the content gets a layer of its own.
    SDL_Texture* mask = _targetStack.back();
    _targetStack.pop_back();
    _pendingMasks.push_back(mask);
    pushTarget(acquireTarget());
    clearTransparent();
}

void SdlRenderer::onEndStencil(bool inverted) {
    writeCanvasBack();
    // An end without a begun content has neither mask nor layer and is ignored.
    if (_pendingMasks.empty() || _targetStack.size() <= 1) return;
    // Masks are stacked like the clips themselves, so the last one belongs to the innermost clip.
    // Its layer is on top of the target stack, and the target it goes onto lies just below.
    SDL_Texture* mask = _pendingMasks.back();
    _pendingMasks.pop_back();
    SDL_Texture* layer = _targetStack.back();
    if (_customBlend) {
        maskOnDevice(mask, layer, inverted);
    } else {
        maskOnCpu(mask, layer, inverted);
    }
    releaseTarget(mask);
    popTarget();
}

// The layer is still bound, so the mask is first drawn onto it and scales its colour and alpha: a
// layer alpha of 200 under a mask alpha of 128 becomes about 100. Then the layer is composed one
// level down. Blending onto a transparent layer left its colours multiplied by alpha, hence the
// premultiplied mode.
void SdlRenderer::maskOnDevice(SDL_Texture* mask, SDL_Texture* layer, bool inverted) {
    SDL_SetTextureBlendMode(mask,
                            static_cast<SDL_BlendMode>(inverted ? _keepOutsideBlend : _keepInsideBlend));
    SDL_RenderCopy(_renderer, mask, nullptr, nullptr);
    bindTarget(_targetStack.size() - 2);
    SDL_SetTextureBlendMode(layer, static_cast<SDL_BlendMode>(_premultipliedBlend));
    SDL_RenderCopy(_renderer, layer, nullptr, nullptr);
    countDrawCall();
    countDrawCall();
}

void SdlRenderer::maskOnCpu(SDL_Texture* mask, SDL_Texture* layer, bool inverted) {
    // When either cannot be read the layer is not drawn; the caller still takes both targets back.
    if (!readTarget(mask, _maskPixels) || !readTarget(layer, _layerPixels)) return;
    // Both are premultiplied by the blending that drew them: scale by the coverage, then undo
    // the premultiplication, because the software renderer only composites straight alpha.
    for (std::size_t i = 0; i < _layerPixels.size(); i += 4) {
        // A premultiplied colour of 100 with alpha 200 under coverage 128 gives alpha 100 and
        // colour 50, and dividing the alpha out again gives 127.
        const int coverage = inverted ? 255 - _maskPixels[i + 3] : _maskPixels[i + 3];
        const int alpha = _layerPixels[i + 3] * coverage / 255;
        for (int c = 0; c < 3; ++c) {
            const int premultiplied = _layerPixels[i + c] * coverage / 255;
            // Additive draws raise colour without raising alpha, so the quotient can pass 255 and
            // is capped; an alpha of 0 would divide by zero.
            _layerPixels[i + c] =
                alpha > 0 ? static_cast<std::uint8_t>(std::min(255, premultiplied * 255 / alpha)) : 0;
        }
        _layerPixels[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    if (!_cpuComposite) {
        _cpuComposite = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          getDesignWidth(), getDesignHeight());
        if (!_cpuComposite) return;
    }
    SDL_UpdateTexture(_cpuComposite, nullptr, _layerPixels.data(), getDesignWidth() * 4);
    bindTarget(_targetStack.size() - 2);
    SDL_SetTextureBlendMode(_cpuComposite, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, _cpuComposite, nullptr, nullptr);
    countDrawCall();
}

bool SdlRenderer::readTarget(SDL_Texture* target, std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(getDesignWidth()) * getDesignHeight() * 4);
    // The caller may be in the middle of composing, so the target it had bound is put back whether
    // or not the read succeeds.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    const bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                         getDesignWidth() * 4) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    if (!ok) ke::log("renderer: cannot read pixels: %s", SDL_GetError());
    return ok;
}

bool SdlRenderer::readPixels(std::vector<std::uint8_t>& rgba) {
    return readTarget(frameTarget(), rgba);
}

// Reading a pixel back cannot finish before the drawing it depends on, so this waits for the
// queued work; the value itself is dropped.
void SdlRenderer::finish() {
    std::uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void SdlRenderer::onEndFrame() {
    writeCanvasBack();
    while (_targetStack.size() > 1) popTarget();
    // Masks still waiting here belong to clips that were never ended; they go back to the pool for
    // the next frame.
    for (SDL_Texture* mask : _pendingMasks) releaseTarget(mask);
    _pendingMasks.clear();
    SDL_SetRenderTarget(_renderer, nullptr);
    if (!_drawsToWindow) showFrameLetterboxed();
    SDL_RenderPresent(_renderer);
    // Comes after presenting, so the fence stands behind all of this frame's commands.
    waitForFrameBeforeLast();
}

void SdlRenderer::showFrameLetterboxed() {
    // Black fills the bars that the scaled frame leaves uncovered.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const Letterbox box = Letterbox::fit(width, height, getDesignWidth(), getDesignHeight());
    const SDL_Rect destination{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(_renderer, _frame, nullptr, &destination);
}

}  // namespace ke
