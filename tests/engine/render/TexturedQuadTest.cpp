#include <gtest/gtest.h>

#include "engine/render/TexturedQuad.h"

namespace ke {
namespace {

struct UV {
    float u, v;
};

UV uv(const TextureRegion& region, float s, float t) {
    UV out{};
    region.uvAt(s, t, out.u, out.v);
    return out;
}

TEST(TexturedQuadTest, PictureCornersLandOnTheRightTexels) {
    // A 20 x 40 picture at (48, 0) of a 128 x 128 texture.
    TextureRegion plain{48, 0, 20, 40, false, 128, 128};
    // Stored a quarter turn clockwise it occupies 40 x 20 texels: its bottom-left corner is the
    // region's top-left, its top-left the region's top-right, and so on.
    TextureRegion turned{48, 0, 20, 40, true, 128, 128};
    struct Case {
        const TextureRegion* region;
        float s, t;
        float u, v;  // in texels
    };
    for (const Case& c : {Case{&plain, 0, 0, 48, 40}, Case{&plain, 1, 0, 68, 40}, Case{&plain, 1, 1, 68, 0},
                          Case{&plain, 0, 1, 48, 0}, Case{&turned, 0, 0, 48, 0}, Case{&turned, 1, 0, 48, 20},
                          Case{&turned, 1, 1, 88, 20}, Case{&turned, 0, 1, 88, 0}}) {
        const UV got = uv(*c.region, c.s, c.t);
        EXPECT_FLOAT_EQ(got.u * 128, c.u) << c.region->rotated << " " << c.s << "," << c.t;
        EXPECT_FLOAT_EQ(got.v * 128, c.v) << c.region->rotated << " " << c.s << "," << c.t;
    }
}

TEST(TexturedQuadTest, CornersAreTransformedAndMirrorable) {
    RenderVertex corners[4];
    TextureRegion whole{0, 0, 10, 10, false, 10, 10};
    makeTexturedQuad(corners, AffineTransform::translation(100, 200), Rect(0, 0, 10, 20), whole, 1, 0, 0, 1,
                     Color4B(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(corners[0].x, 100);
    EXPECT_FLOAT_EQ(corners[0].y, 200);
    EXPECT_FLOAT_EQ(corners[2].x, 110);
    EXPECT_FLOAT_EQ(corners[2].y, 220);
    // Mirrored in x: the bottom-left corner shows the picture's bottom-right texel.
    EXPECT_FLOAT_EQ(corners[0].u, 1);
    EXPECT_FLOAT_EQ(corners[0].v, 1);
    EXPECT_EQ(corners[3].a, 40);
}

}  // namespace
}  // namespace ke
