#include "engine/render/Renderer.h"

#include <atomic>
#include <unordered_map>

namespace ke {

namespace {
Renderer* gCurrent = nullptr;
std::atomic<unsigned> gNextSerial{1};

std::unordered_map<unsigned, Renderer*>& liveRenderers() {
    static std::unordered_map<unsigned, Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer(int designWidth, int designHeight)
    : _designWidth(designWidth), _designHeight(designHeight), _serial(gNextSerial++) {
    liveRenderers()[_serial] = this;
}

Renderer::~Renderer() {
    liveRenderers().erase(_serial);
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::findBySerial(unsigned serial) {
    auto it = liveRenderers().find(serial);
    return it == liveRenderers().end() ? nullptr : it->second;
}

Renderer* Renderer::getCurrent() {
    return gCurrent;
}

void Renderer::setCurrent(Renderer* renderer) {
    gCurrent = renderer;
}

void Renderer::beginFrame() {
    _drawCalls = 0;
    _stencilShapes.clear();
    _batchVertices.clear();
    _batchIndices.clear();
    onBeginFrame();
}

void Renderer::drawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices,
                             int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    const bool shape = !_stencilShapes.empty() && _stencilShapes.back() >= 0;
    if (shape) {
        // The mask is built from coverage alone, whatever blend the stencil would draw with.
        blend = BlendMode::Alpha;
        if (_stencilShapes.back() >= 1) texture = 0;
    }
    if (!_batchIndices.empty() && (texture != _batchTexture || blend != _batchBlend)) flush();
    _batchTexture = texture;
    _batchBlend = blend;
    const int base = static_cast<int>(_batchVertices.size());
    const float height = static_cast<float>(_designHeight);
    for (int i = 0; i < vertexCount; ++i) {
        _batchVertices.push_back(vertices[i]);
        RenderVertex& added = _batchVertices.back();
        added.y = height - vertices[i].y;
        if (shape) added.r = added.g = added.b = added.a = 255;
    }
    for (int i = 0; i < indexCount; ++i) _batchIndices.push_back(base + indices[i]);
}

void Renderer::drawQuad(TextureId texture, BlendMode blend, const RenderVertex corners[4]) {
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, blend, corners, 4, kQuadIndices, 6);
}

void Renderer::beginStencil(float alphaThreshold) {
    flush();
    ++_stencilDepth;
    _stencilShapes.push_back(alphaThreshold < 0 ? 0 : alphaThreshold);
    onBeginStencil();
}

void Renderer::beginStencilledContent() {
    flush();
    if (!_stencilShapes.empty()) _stencilShapes.back() = -1;
    onBeginStencilledContent();
}

void Renderer::endStencil(bool inverted) {
    flush();
    if (_stencilDepth > 0) --_stencilDepth;
    if (!_stencilShapes.empty()) _stencilShapes.pop_back();
    onEndStencil(inverted);
}

void Renderer::endFrame() {
    flush();
    onEndFrame();
}

void Renderer::flush() {
    if (_batchIndices.empty()) return;
    submit(_batchTexture, _batchBlend, _batchVertices, _batchIndices);
    ++_drawCalls;
    _batchVertices.clear();
    _batchIndices.clear();
}

}  // namespace ke
