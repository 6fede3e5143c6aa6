#pragma once

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace ke {

// Shapes drawn in code: filled polygons with a border, rectangles, dots, circles and segments.
// Shapes collect in node space until clear(); all of them go to the renderer as one batch. Fully
// transparent shapes are kept, because a draw node used as a clipping stencil counts by its area.
class DrawNode : public Node {
  public:
    static DrawNode* create();

    // A convex polygon filled with `fill`; when borderWidth > 0 a band of that width on each side
    // of the outline in `border`.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The outline of a rectangle, one point wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, int segments, const Color4F& color);
    // A ring one point wide.
    void drawCircle(const Vec2& center, float radius, int segments, const Color4F& color);
    // A line with round ends, `radius` on each side.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    int getVertexCount() const { return static_cast<int>(_vertices.size()); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addBand(const std::vector<Vec2>& outline, float halfWidth, const Color4F& color);
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, int segments);

    struct Vertex {
        Vec2 position;
        Color4B color;
    };
    std::vector<Vertex> _vertices;  // three per triangle
    std::vector<RenderVertex> _scratch;
    std::vector<int> _indices;
    BlendFunc _blendFunc;
};

}  // namespace ke
