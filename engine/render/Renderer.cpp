#include "engine/render/Renderer.h"

#include <atomic>

namespace ke {

namespace {
Renderer* gCurrent = nullptr;
std::atomic<unsigned> gNextSerial{1};
}  // namespace

Renderer::Renderer(int designWidth, int designHeight)
    : _designWidth(designWidth), _designHeight(designHeight), _serial(gNextSerial++) {}

Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::getCurrent() { return gCurrent; }

void Renderer::setCurrent(Renderer* renderer) { gCurrent = renderer; }

void Renderer::beginFrame() {
    _drawCalls = 0;
    _batchVertices.clear();
    _batchIndices.clear();
    onBeginFrame();
}

void Renderer::drawTriangles(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!_batchIndices.empty() && (texture != _batchTexture || blend != _batchBlend)) flush();
    _batchTexture = texture;
    _batchBlend = blend;
    const int base = static_cast<int>(_batchVertices.size());
    const float height = static_cast<float>(_designHeight);
    for (int i = 0; i < vertexCount; ++i) {
        _batchVertices.push_back(vertices[i]);
        _batchVertices.back().y = height - vertices[i].y;
    }
    for (int i = 0; i < indexCount; ++i) _batchIndices.push_back(base + indices[i]);
}

void Renderer::drawQuad(TextureId texture, BlendMode blend, const RenderVertex corners[4]) {
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, blend, corners, 4, kQuadIndices, 6);
}

void Renderer::beginStencil() {
    flush();
    ++_stencilDepth;
    onBeginStencil();
}

void Renderer::beginStencilledContent() {
    flush();
    onBeginStencilledContent();
}

void Renderer::endStencil(bool inverted) {
    flush();
    if (_stencilDepth > 0) --_stencilDepth;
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
