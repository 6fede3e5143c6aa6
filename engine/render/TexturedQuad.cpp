/*
 * Computes the four corners of a quad: positions come from a local rectangle sent through a
 * transform, texture coordinates from a region of a larger texture. The textured quad is the
 * coloured one with u and v filled in afterwards, so both share one corner order.
 */
#include "engine/render/TexturedQuad.h"

namespace ke {

void TextureRegion::uvAt(float s, float t, float& u, float& v) const {
    // Take x 10, y 20, width 30, height 40. Stored turned, it covers 40 by 30 texels, and its
    // bottom-left (0, 0) lies at texel (10, 20), its top-left (0, 1) at (50, 20).
    if (rotated) {
        u = (x + t * height) / textureWidth;
        v = (y + s * width) / textureHeight;
    } else {
        u = (x + s * width) / textureWidth;
        // t grows upwards but texture rows grow downwards, hence 1 - t.
        v = (y + (1 - t) * height) / textureHeight;
    }
}

namespace {

void setCorner(RenderVertex& corner, const AffineTransform& transform, float x, float y,
               const Color4B& color) {
    const Vec2 p = transform.apply(Vec2(x, y));
    corner.x = p.x;
    corner.y = p.y;
    corner.r = color.r;
    corner.g = color.g;
    corner.b = color.b;
    corner.a = color.a;
}

}  // namespace

void makeTexturedQuad(RenderVertex corners[4], const AffineTransform& transform, const Rect& local,
                      const TextureRegion& region, float s0, float t0, float s1, float t1,
                      const Color4B& color) {
    makeColorQuad(corners, transform, local, color);
    region.uvAt(s0, t0, corners[0].u, corners[0].v);
    region.uvAt(s1, t0, corners[1].u, corners[1].v);
    region.uvAt(s1, t1, corners[2].u, corners[2].v);
    region.uvAt(s0, t1, corners[3].u, corners[3].v);
}

void makeColorQuad(RenderVertex corners[4], const AffineTransform& transform, const Rect& local,
                   const Color4B& color) {
    setCorner(corners[0], transform, local.getMinX(), local.getMinY(), color);
    setCorner(corners[1], transform, local.getMaxX(), local.getMinY(), color);
    setCorner(corners[2], transform, local.getMaxX(), local.getMaxY(), color);
    setCorner(corners[3], transform, local.getMinX(), local.getMaxY(), color);
}

}  // namespace ke
