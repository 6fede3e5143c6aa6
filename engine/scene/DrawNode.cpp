/*
 * Turns every shape into plain coloured triangles, appended to one list in node space. Fills are
 * fans around the first corner, and outlines are closed bands of two triangles per edge;
 * rectangles, circles, dots and segments are reduced to these two. Drawing transforms a copy of
 * the list and leaves the stored shapes alone, so moving or fading the node needs no redrawing,
 * and shapes pile up until they are cleared.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace ke {

namespace {

constexpr float kPi = 3.14159265358979f;

// The normal lies to the right of the direction of travel: an edge from (0,0) to (10,0) gives
// (0,-1). On a counter-clockwise outline that is outwards.
Vec2 edgeNormal(const Vec2& a, const Vec2& b) {
    const Vec2 d = (b - a).getNormalized();
    return {d.y, -d.x};
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    return autoreleased(node, node->init());
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    const Color4B packed(color);
    _vertices.push_back({a, packed});
    _vertices.push_back({b, packed});
    _vertices.push_back({c, packed});
}

// The outline is taken as closed, so its first point must not be repeated at the end. Each point
// is pushed out and in along the bisector of its two edge normals. For the corner (0,0) of a
// counter-clockwise square and halfWidth 0.5, the normals (-1,0) and (0,-1) give a length of 0.5 /
// 0.707 = 0.707, so the points are (-0.5,-0.5) and (0.5,0.5).
void DrawNode::addBand(const std::vector<Vec2>& outline, float halfWidth, const Color4F& color) {
    const std::size_t n = outline.size();
    if (n < 2 || halfWidth <= 0) return;
    std::vector<Vec2> outer(n), inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0.
        const Vec2& prev = outline[(i + n - 1) % n];
        const Vec2& here = outline[i];
        const Vec2& next = outline[(i + 1) % n];
        const Vec2 n0 = edgeNormal(prev, here);
        const Vec2 n1 = edgeNormal(here, next);
        Vec2 miter = (n0 + n1).getNormalized();
        // Where the outline doubles back the two normals cancel; without a fallback both points
        // would fall on the corner and pinch the band.
        if (miter == Vec2::ZERO) miter = n1;
        // Mitred corners keep the band's width along both edges; very sharp corners are capped.
        const float length = halfWidth / std::max(miter.dot(n1), 0.25f);
        // With the divisor held at 0.25 or more, a corner reaches at most four times halfWidth
        // from the outline.
        outer[i] = here + miter * length;
        inner[i] = here - miter * length;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addTriangle(outer[i], outer[j], inner[j], color);
        addTriangle(outer[i], inner[j], inner[i], color);
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3) return;
    // The fan makes count - 2 triangles, (0,1,2) and (0,2,3) for four corners, which covers the
    // shape properly only when it is convex.
    for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fill);
    if (borderWidth > 0) addBand(std::vector<Vec2>(vertices, vertices + count), borderWidth, border);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    drawPolygon(vertices.data(), static_cast<int>(vertices.size()), fill, borderWidth, border);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Half the width falls on each side, so a side at x = 10 covers 9.5 to 10.5.
    addBand({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, 0.5f, color);
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> points;
    points.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        // Points start at angle 0, and the last stops one step short of the full turn since the
        // users of the list close it. Four segments of radius 10 give about (10,0), (0,10),
        // (-10,0), (0,-10).
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // Enough segments that the edge looks round at any size the game draws.
    const int segments = std::clamp(static_cast<int>(radius * 2), 12, 96);
    drawSolidCircle(position, radius, segments, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, int segments, const Color4F& color) {
    drawPolygon(circlePoints(center, radius, segments), color, 0, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, int segments, const Color4F& color) {
    addBand(circlePoints(center, radius, segments), 0.5f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 side = edgeNormal(from, to) * radius;
    const Vec2 corners[4] = {from + side, to + side, to - side, from - side};
    drawPolygon(corners, 4, color, 0, color);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::clear() {
    _vertices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_vertices.empty()) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    // The scratch lists are members so that their storage is reused from one draw to the next.
    _scratch.resize(_vertices.size());
    _indices.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const Vec2 p = nodeToWorld.apply(_vertices[i].position);
        const Color4B& c = _vertices[i].color;
        // The product is computed as int, so it cannot overflow a byte before the division: alpha
        // 200 at opacity 128 gives 25600 / 255 = 100.
        _scratch[i] = {p.x, p.y, 0, 0, c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * opacity / 255)};
        _indices[i] = static_cast<int>(i);
    }
    renderer.drawTriangles(0, _blendFunc.toBlendMode(), _scratch.data(), static_cast<int>(_scratch.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
}

}  // namespace ke
