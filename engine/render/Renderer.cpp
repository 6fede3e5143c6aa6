/*
 * Gathers a frame's triangles into batches and passes them to the backend's hooks, in an order
 * that leaves the picture as if each draw had gone out by itself. drawTriangles flips y, measures
 * the draw and appends it to the batch that batchFor picks; flush submits the open batches at each
 * stencil boundary and at endFrame. The first flush after beginFrame also compares its opening
 * batches with those stored from the last frame, so that a kept picture can stand in for them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace ke {

namespace {
Renderer* gCurrent = nullptr;
// Counting from 1 leaves 0 as a serial no renderer has, unless the counter wraps.
std::atomic<unsigned> gNextSerial{1};
// How many open batches a draw looks back through for one of its kind; a bound on the cost of
// sorting a frame of many different textures.
constexpr std::size_t kLookBack = 48;
// Filtering and the fillers' edge rules reach a little past a draw's vertices.
constexpr float kBoundsMargin = 1;
// How many of a frame's first batches are compared with the last frame's (the ground, the lattice).
constexpr std::size_t kFrameStartBatches = 4;

// Compares exactly, so a vertex moved by any fraction counts as changed; a NaN equals nothing and
// merely costs a redraw.
bool sameVertices(const std::vector<RenderVertex>& a, const std::vector<RenderVertex>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
               return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.r == q.r && p.g == q.g &&
                      p.b == q.b && p.a == q.a;
           });
}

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
    // Resetting the count discards batches no flush took but keeps their storage; _frameStart and
    // _keptPrefix stay, since they describe the previous frame.
    _openBatches = 0;
    _atFrameStart = true;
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
    const float height = static_cast<float>(_designHeight);
    // With a design height of 960, y = 0 becomes 960 and y = 960 becomes 0, so the highest design
    // point gives the smallest top.
    Bounds draw{vertices[0].x, height - vertices[0].y, vertices[0].x, height - vertices[0].y};
    for (int i = 1; i < vertexCount; ++i) {
        draw.left = std::min(draw.left, vertices[i].x);
        draw.right = std::max(draw.right, vertices[i].x);
        draw.top = std::min(draw.top, height - vertices[i].y);
        draw.bottom = std::max(draw.bottom, height - vertices[i].y);
    }
    draw.left -= kBoundsMargin;
    draw.top -= kBoundsMargin;
    draw.right += kBoundsMargin;
    draw.bottom += kBoundsMargin;
    Batch& batch = batchFor(texture, blend, draw);
    // Indices arrive relative to their own draw: a quad joining a batch of 8 vertices has 0, 1, 2,
    // 0, 2, 3 stored as 8, 9, 10, 8, 10, 11.
    const int base = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        batch.vertices.push_back(vertices[i]);
        RenderVertex& added = batch.vertices.back();
        added.y = height - vertices[i].y;
        if (shape) added.r = added.g = added.b = added.a = 255;
    }
    for (int i = 0; i < indexCount; ++i) batch.indices.push_back(base + indices[i]);
    // A reused batch still carries the bounds of its former draws, so the first draw overwrites
    // them.
    if (batch.draws.empty()) {
        batch.all = draw;
    } else {
        batch.all.include(draw);
    }
    batch.draws.push_back(draw);
}

void Renderer::Bounds::include(const Bounds& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

// The box around all draws is only a quick rejection. Draws at x 0..10 and 90..100 span 0..100,
// yet one at 40..50 touches neither and may still move below this batch.
bool Renderer::Batch::covers(const Bounds& draw) const {
    if (!all.overlaps(draw)) return false;
    return std::any_of(draws.begin(), draws.end(), [&](const Bounds& b) { return b.overlaps(draw); });
}

// Looks from the newest batch back and stops at the first of the same kind: an older one would
// have to pass this one too. With 60 open batches, indices 59 down to 12 are tried. The reference
// holds until the next call, which may grow _batches and move it.
Renderer::Batch& Renderer::batchFor(TextureId texture, BlendMode blend, const Bounds& draw) {
    const std::size_t oldest = _openBatches > kLookBack ? _openBatches - kLookBack : 0;
    std::size_t match = _openBatches;
    for (std::size_t i = _openBatches; i-- > oldest;) {
        if (_batches[i].texture == texture && _batches[i].blend == blend) {
            match = i;
            break;
        }
    }
    // Joining moves the draw below everything drawn after that batch, which it must not overlap.
    if (match < _openBatches &&
        std::none_of(_batches.begin() + static_cast<std::ptrdiff_t>(match) + 1,
                     _batches.begin() + static_cast<std::ptrdiff_t>(_openBatches),
                     [&](const Batch& later) { return later.covers(draw); }))
        return _batches[match];
    if (_openBatches == _batches.size()) _batches.emplace_back();
    Batch& batch = _batches[_openBatches++];
    batch.texture = texture;
    batch.blend = blend;
    batch.vertices.clear();
    batch.indices.clear();
    batch.draws.clear();
    return batch;
}

void Renderer::drawQuad(TextureId texture, BlendMode blend, const RenderVertex corners[4]) {
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, blend, corners, 4, kQuadIndices, 6);
}

void Renderer::beginStencil(float alphaThreshold) {
    flush();
    _atFrameStart = false;
    ++_stencilDepth;
    // A negative entry marks content being drawn, so a negative threshold is raised to 0.
    _stencilShapes.push_back(alphaThreshold < 0 ? 0 : alphaThreshold);
    onBeginStencil();
}

void Renderer::beginStencilledContent() {
    // The shape's last batches must reach the mask before the backend switches to the content
    // layer.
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
    std::size_t keepAfter = 0;
    const std::size_t first = _atFrameStart ? startFromKeptPrefix(keepAfter) : 0;
    for (std::size_t i = first; i < _openBatches; ++i) {
        submit(_batches[i].texture, _batches[i].blend, _batches[i].vertices, _batches[i].indices);
        ++_drawCalls;
        if (i + 1 == keepAfter) _keptPrefix = keepFramePrefix() ? keepAfter : 0;
    }
    _openBatches = 0;
}

// The comparison must come before _frameStart is overwritten. Say three opening batches stay the
// same: the second frame draws them and asks for the picture after the third, and the next frame
// puts it back. If only two match later, the count differs from _keptPrefix, so everything is
// drawn and a picture is kept after two.
std::size_t Renderer::startFromKeptPrefix(std::size_t& keepAfter) {
    _atFrameStart = false;
    const std::size_t same = sameAsLastFrameStart();
    _frameStart.assign(_batches.begin(),
                       _batches.begin() + static_cast<std::ptrdiff_t>(std::min(_openBatches, kFrameStartBatches)));
    std::size_t first = 0;
    if (same > 0 && same == _keptPrefix && drawFramePrefix()) {
        first = same;
        ++_drawCalls;
    } else {
        _keptPrefix = 0;
        keepAfter = same;
    }
    return first;
}

std::size_t Renderer::sameAsLastFrameStart() const {
    std::size_t same = 0;
    while (same < _frameStart.size() && same < _openBatches) {
        const Batch& now = _batches[same];
        const Batch& last = _frameStart[same];
        if (now.texture != last.texture || now.blend != last.blend || now.indices != last.indices ||
            !sameVertices(now.vertices, last.vertices))
            break;
        ++same;
    }
    return same;
}

}  // namespace ke
