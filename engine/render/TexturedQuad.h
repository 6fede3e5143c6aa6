#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/RenderTypes.h"

namespace ke {

// A picture's place in its texture: x, y, width, height in texture pixels from the top-left, the
// picture's own width and height; a rotated picture is stored turned a quarter clockwise.
struct TextureRegion {
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    float textureWidth = 1, textureHeight = 1;

    // Texture coordinates of the picture point (s, t): s from its left edge, t from its bottom
    // edge, both 0..1 across the picture.
    void uvAt(float s, float t, float& u, float& v) const;
};

// Fills four corners (bottom-left, bottom-right, top-right, top-left) that show the part
// [s0, s1] × [t0, t1] of the picture over `local` (node space), mapped by `transform`.
// s0 > s1 or t0 > t1 mirror the picture.
void makeTexturedQuad(RenderVertex corners[4], const AffineTransform& transform, const Rect& local,
                      const TextureRegion& region, float s0, float t0, float s1, float t1,
                      const Color4B& color);

// An untextured quad over `local`.
void makeColorQuad(RenderVertex corners[4], const AffineTransform& transform, const Rect& local,
                   const Color4B& color);

}  // namespace ke
