/*
 * Checks the software rasterizer by filling small pixel buffers and reading them back. Pictures
 * enter through fromRgba, which turns RGBA bytes into pixel words and notes whether the whole
 * picture is opaque and which runs of texels in each row are not clear; drawTriangles then fills
 * indexed triangles from them. Some tests compare with colours worked out by hand, within one step
 * for rounding. The others draw the same thing by a quick and a plain route and demand identical
 * pixels, since a shortcut must not be visible.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ke {
namespace {

// Pixels are words with alpha in the top byte, then red, green and blue: opaque, with each colour
// at 128.
constexpr std::uint32_t kGrey = 0xff808080;

PixelBuffer filled(int width, int height, std::uint32_t pixel) {
    PixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    // The cast comes before the product, so the size is computed in size_t. The run tables are
    // left empty, as for a plain target.
    buffer.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
    return buffer;
}

RenderVertex vertex(float x, float y, float u, float v, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    RenderVertex result;
    result.x = x, result.y = y, result.u = u, result.v = v;
    result.r = r, result.g = g, result.b = b, result.a = a;
    return result;
}

// A quad as drawQuad leaves it: bottom-left, bottom-right, top-right, top-left (y down here).
void addQuad(std::vector<RenderVertex>& vertices, std::vector<int>& indices, float x0, float y0, float x1,
             float y1, std::uint8_t alpha) {
    // Indices count from the start of the shared vertex list, so each further quad has to be
    // offset by the vertices already there.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(vertex(x0, y1, 0, 1, 255, 0, 0, alpha));
    vertices.push_back(vertex(x1, y1, 1, 1, 255, 0, 0, alpha));
    vertices.push_back(vertex(x1, y0, 1, 0, 255, 0, 0, alpha));
    vertices.push_back(vertex(x0, y0, 0, 0, 255, 0, 0, alpha));
    // Two triangles share the diagonal from corner 0 to corner 2.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

TEST(SoftwareRasterizerTest, TranslucentQuadBlendsEveryCoveredPixelOnceAndNothingElse) {
    PixelBuffer target = filled(8, 8, kGrey);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    addQuad(vertices, indices, 2, 1, 6, 7, 128);
    SoftwareRasterizer::drawTriangles(target, nullptr, BlendMode::Alpha, vertices, indices);
    // Any covered pixel serves as the sample. Red is 128 + (255 - 128) * 128 / 255, about 192;
    // blue, absent from the quad, drops to 128 * 127 / 255, about 64.
    const std::uint32_t blended = target.pixels[3 * 8 + 3];
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xff), 192, 1);
    EXPECT_NEAR(static_cast<int>(blended & 0xff), 64, 1);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // A pixel belongs to the quad if its centre does: column 2 has its centre at 2.5 and
            // is in, column 6 at 6.5 is out. Comparing exactly with the sample also catches a
            // pixel on the shared diagonal that was blended twice.
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 7;
            EXPECT_EQ(target.pixels[y * 8 + x], inside ? blended : kGrey) << x << "," << y;
        }
    }
}

TEST(SoftwareRasterizerTest, NearestTexelsFollowTheCoordinatesMirroredOrNot) {
    PixelBuffer texture;
    // Rows run from the top: red and green, then blue and white. On a 4 x 4 target each texel
    // fills 2 x 2 pixels, so the corner pixels tell the four texels apart.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    SoftwareRasterizer::fromRgba(rgba, 2, 2, texture);
    for (bool mirrored : {false, true}) {
        PixelBuffer target = filled(4, 4, 0);
        // Swapping only the u coordinates mirrors the picture, while the quad keeps its place and
        // winding.
        const float left = mirrored ? 1 : 0, right = mirrored ? 0 : 1;
        const std::vector<RenderVertex> vertices = {
            vertex(0, 4, left, 1, 255, 255, 255, 255), vertex(4, 4, right, 1, 255, 255, 255, 255),
            vertex(4, 0, right, 0, 255, 255, 255, 255), vertex(0, 0, left, 0, 255, 255, 255, 255)};
        SoftwareRasterizer::drawTriangles(target, &texture, BlendMode::Opaque, vertices, {0, 1, 2, 0, 2, 3});
        EXPECT_EQ(target.pixels[0], mirrored ? 0xff00ff00u : 0xffff0000u);
        EXPECT_EQ(target.pixels[3], mirrored ? 0xffff0000u : 0xff00ff00u);
        EXPECT_EQ(target.pixels[15], mirrored ? 0xff0000ffu : 0xffffffffu);
    }
}

// Alpha gives red 128 * 127 / 255 + 128, about 192. Premultiplied must give the same, so the
// vertex colour is scaled by its alpha first; taken as it is, red would overflow to 255. Additive
// sums 128 + 128 and stops at 255. Multiply keeps red at 128 and the target's alpha, and clears
// the other two colours. Opaque stores the source with its own alpha of 128.
TEST(SoftwareRasterizerTest, BlendModesCombineAsTheSoftwareRendererDoes) {
    struct Case {
        BlendMode blend;
        std::uint32_t expected;
    };
    // Half-transparent red over opaque grey.
    const Case cases[] = {
        {BlendMode::Alpha, 0xffc04040},    {BlendMode::Premultiplied, 0xffc04040},
        {BlendMode::Additive, 0xffff8080}, {BlendMode::Multiply, 0xff800000},
        {BlendMode::Opaque, 0x80ff0000},
    };
    for (const Case& c : cases) {
        PixelBuffer target = filled(2, 2, kGrey);
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        addQuad(vertices, indices, 0, 0, 2, 2, 128);
        SoftwareRasterizer::drawTriangles(target, nullptr, c.blend, vertices, indices);
        const std::uint32_t got = target.pixels[0];
        // Channels are compared one by one, because a rounding step in one of them would make
        // whole words differ.
        for (int shift : {0, 8, 16, 24}) {
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff),
                        static_cast<int>((c.expected >> shift) & 0xff), 1)
                << "blend " << static_cast<int>(c.blend) << " shift " << shift;
        }
    }
}

TEST(SoftwareRasterizerTest, TexelsBlendByTheirOwnAlphaAndClearOnesLeaveTheTargetAlone) {
    // Clear red, half-transparent red, opaque blue: an odd number of pixels, so the last one is
    // filled on its own.
    PixelBuffer texture;
    const std::uint8_t rgba[] = {255, 0, 0, 0, 255, 0, 0, 128, 0, 0, 255, 255};
    SoftwareRasterizer::fromRgba(rgba, 3, 1, texture);
    struct Case {
        BlendMode blend;
        std::uint32_t expected[3];
    };
    // Under Additive the blue texel leaves red and green at 0x80 and lifts blue from 0x80 to its
    // limit of 0xff.
    const Case cases[] = {
        {BlendMode::Alpha, {kGrey, 0xffc04040, 0xff0000ff}},
        {BlendMode::Additive, {kGrey, 0xffff8080, 0xff8080ff}},
    };
    for (const Case& c : cases) {
        PixelBuffer target = filled(3, 1, kGrey);
        const std::vector<RenderVertex> vertices = {
            vertex(0, 1, 0, 1, 255, 255, 255, 255), vertex(3, 1, 1, 1, 255, 255, 255, 255),
            vertex(3, 0, 1, 0, 255, 255, 255, 255), vertex(0, 0, 0, 0, 255, 255, 255, 255)};
        SoftwareRasterizer::drawTriangles(target, &texture, c.blend, vertices, {0, 1, 2, 0, 2, 3});
        // The clear texel has full red in its colour bytes, so it would show if alpha were
        // ignored. The match is exact, since a skipped pixel has no rounding.
        EXPECT_EQ(target.pixels[0], kGrey) << "blend " << static_cast<int>(c.blend);
        for (int x : {1, 2}) {
            for (int shift : {0, 8, 16, 24}) {
                EXPECT_NEAR(static_cast<int>((target.pixels[x] >> shift) & 0xff),
                            static_cast<int>((c.expected[x] >> shift) & 0xff), 1)
                    << "blend " << static_cast<int>(c.blend) << " pixel " << x << " shift " << shift;
            }
        }
    }
}

// The opaque flag allows copying instead of blending, but only while the vertices do not fade the
// picture. Both buffers hold the same texels and differ in the flag alone, so any difference in
// the result comes from the shortcut.
TEST(SoftwareRasterizerTest, AnOpaquePictureUntintedReplacesWhatIsBelowAsBlendingWould) {
    PixelBuffer opaque;
    const std::uint8_t rgba[] = {255, 0, 0, 255, 10, 200, 30, 255, 0, 0, 255, 255, 90, 90, 90, 255};
    SoftwareRasterizer::fromRgba(rgba, 2, 2, opaque);
    ASSERT_TRUE(opaque.opaque);
    PixelBuffer blended = opaque;
    blended.opaque = false;
    // With 255 the copy is allowed; with 128 the picture is opaque but the quad is not, so the
    // flag must not lead to a copy.
    for (std::uint8_t alpha : {255, 128}) {
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        // The left and right edges pass exactly through pixel centres, at 0.5 and 7.5, so both
        // routes must also agree on which edge pixels belong to the quad.
        addQuad(vertices, indices, 0.5f, 0.25f, 7.5f, 7.75f, alpha);
        // addQuad makes red vertices; white ones leave the texels untinted.
        for (RenderVertex& v : vertices) v.g = v.b = 255;
        // The target is itself half transparent, so the resulting alpha is compared too.
        PixelBuffer fast = filled(8, 8, 0x80204060);
        PixelBuffer slow = fast;
        SoftwareRasterizer::drawTriangles(fast, &opaque, BlendMode::Alpha, vertices, indices);
        SoftwareRasterizer::drawTriangles(slow, &blended, BlendMode::Alpha, vertices, indices);
        EXPECT_EQ(fast.pixels, slow.pixels) << "vertex alpha " << int{alpha};
    }
    // One texel at 254 is enough to lose the flag.
    const std::uint8_t clear[] = {255, 0, 0, 254};
    PixelBuffer translucent;
    SoftwareRasterizer::fromRgba(clear, 1, 1, translucent);
    EXPECT_FALSE(translucent.opaque);
}

TEST(SoftwareRasterizerTest, SkippingClearTexelsGivesTheSamePixelsAsBlendingThem) {
    // A sprite-like picture: clear border, opaque body (copied where long enough), translucent texels,
    // clear holes one to nine texels wide (the narrow ones stay inside a run).
    constexpr int kSize = 24;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 3; x < kSize - 2; ++x) {
            // Row 9 has no holes and is opaque from x = 3 to 21. Row 4 is clear where (x + 4) % 11
            // is below 4, that is at 7 to 10 and 18 to 21, and has translucent texels at 3, 6, 12
            // and 15.
            if (y < 2 || y == kSize - 1 || (x + y) % 11 < (y % 9)) continue;
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 10), p[1] = static_cast<std::uint8_t>(y * 10), p[2] = 90;
            p[3] = static_cast<std::uint8_t>(y % 4 == 0 && x % 3 == 0 ? 120 : 255);
        }
    }
    PixelBuffer skipping;
    SoftwareRasterizer::fromRgba(rgba.data(), kSize, kSize, skipping);
    const auto solid = [](const PixelBuffer::Run& run) { return run.solid; };
    // Both kinds of run must occur, or the comparison below would leave the copying or the
    // blending of runs untried.
    ASSERT_TRUE(std::any_of(skipping.runs.begin(), skipping.runs.end(), solid));
    ASSERT_FALSE(std::all_of(skipping.runs.begin(), skipping.runs.end(), solid));
    PixelBuffer blending = skipping;
    // rowRuns holds positions in runs, so the two are cleared together. The texels stay the same,
    // but nothing says any more which of them can be skipped.
    blending.rowRuns.clear();
    blending.runs.clear();
    struct Case {
        float left, right, top, bottom;  // target pixels; right < left mirrors the picture
        float u0, u1;                    // past 0..1 the picture's edge columns repeat
        std::uint8_t red, alpha;
        BlendMode blend;
    };
    // In turn: one pixel per texel, shrunk at a fractional position, enlarged with a tint,
    // mirrored, reaching past the picture's sides, the same mirrored, and additive. Each maps the
    // ends of a run to target pixels in a different way, and an end off by one would lose or add a
    // column.
    const Case cases[] = {
        {3, 27, 4, 28, 0, 1, 255, 255, BlendMode::Alpha},
        {2.3f, 19.1f, 1.6f, 18.4f, 0, 1, 255, 255, BlendMode::Alpha},
        {0.7f, 39.6f, 0.2f, 33.9f, 0, 1, 200, 180, BlendMode::Alpha},
        {37.4f, 5.2f, 3, 30, 0, 1, 255, 255, BlendMode::Alpha},
        {1, 39, 2, 30, -0.3f, 1.2f, 255, 255, BlendMode::Alpha},
        {38, 1.5f, 2, 30, -0.2f, 1.4f, 255, 255, BlendMode::Alpha},
        {4.5f, 30.5f, 5, 31, 0, 1, 255, 200, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        const std::vector<RenderVertex> vertices = {
            vertex(c.left, c.bottom, c.u0, 1, c.red, 255, 255, c.alpha),
            vertex(c.right, c.bottom, c.u1, 1, c.red, 255, 255, c.alpha),
            vertex(c.right, c.top, c.u1, 0, c.red, 255, 255, c.alpha),
            vertex(c.left, c.top, c.u0, 0, c.red, 255, 255, c.alpha)};
        PixelBuffer fast = filled(40, 34, 0xff406080);
        PixelBuffer slow = fast;
        SoftwareRasterizer::drawTriangles(fast, &skipping, c.blend, vertices, {0, 1, 2, 0, 2, 3});
        SoftwareRasterizer::drawTriangles(slow, &blending, c.blend, vertices, {0, 1, 2, 0, 2, 3});
        EXPECT_EQ(fast.pixels, slow.pixels) << "quad from x " << c.left << " to " << c.right;
        // Two untouched targets would be equal as well, so this makes sure that something was
        // drawn.
        EXPECT_NE(fast.pixels, filled(40, 34, 0xff406080).pixels);
    }
}

TEST(SoftwareRasterizerTest, AnUnturnedQuadFilledAsOneRectangleMatchesItsTwoTriangles) {
    PixelBuffer texture;
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    // The remainder stays below 251, so no texel is fully opaque and the pixels have to be
    // blended. Alpha varies like the colours do.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 % 251);
    SoftwareRasterizer::fromRgba(rgba.data(), 16, 16, texture);
    // No pixel centre falls exactly on a texel's edge, where rounding may pick either texel.
    struct Case {
        float left, right, top, bottom;
    };
    // One pixel per texel, enlarged, mirrored, and finally upside down and reaching past the
    // target on the left, right and top, so the clipping must not shift the texels.
    const Case cases[] = {
        {2, 18, 3, 19}, {1.3f, 30.8f, 0.6f, 21.2f}, {27.5f, 4.25f, 2.2f, 9.9f}, {-5.3f, 40.1f, 22.4f, -3.2f}};
    for (const Case& c : cases) {
        const std::vector<RenderVertex> vertices = {vertex(c.left, c.bottom, 0, 1, 255, 255, 255, 200),
                                                    vertex(c.right, c.bottom, 1, 1, 255, 255, 255, 200),
                                                    vertex(c.right, c.top, 1, 0, 255, 255, 255, 200),
                                                    vertex(c.left, c.top, 0, 0, 255, 255, 255, 200)};
        PixelBuffer quad = filled(32, 24, kGrey);
        PixelBuffer triangles = quad;
        SoftwareRasterizer::drawTriangles(quad, &texture, BlendMode::Alpha, vertices, {0, 1, 2, 0, 2, 3});
        // Three indices cannot be taken for a rectangle, so two calls force the triangle route.
        // The vertices are translucent, so a seam pixel filled by both triangles, or by neither,
        // would differ from the rectangle.
        SoftwareRasterizer::drawTriangles(triangles, &texture, BlendMode::Alpha, vertices, {0, 1, 2});
        SoftwareRasterizer::drawTriangles(triangles, &texture, BlendMode::Alpha, vertices, {0, 2, 3});
        EXPECT_EQ(quad.pixels, triangles.pixels) << "quad from x " << c.left << " to " << c.right;
    }
}

// The quads overlap and have alphas from 40 to 239, so the order in which they are blended shows
// in the result: every band has to keep the order of the batch. Some start as low as y = 189 and
// run past the bottom edge at 200, which tests clipping in the last band.
TEST(SoftwareRasterizerTest, LargeBatchFilledInBandsMatchesQuadsFilledOneByOne) {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>((i * 37) % 90), y = static_cast<float>((i * 53) % 190);
        addQuad(vertices, indices, x + 0.3f, y + 0.7f, x + 9.6f, y + 12.2f,
                static_cast<std::uint8_t>(40 + i % 200));
    }
    PixelBuffer together = filled(100, 200, kGrey);
    SoftwareRasterizer::drawTriangles(together, nullptr, BlendMode::Alpha, vertices, indices);
    PixelBuffer oneByOne = filled(100, 200, kGrey);
    for (std::size_t i = 0; i < indices.size(); i += 6) {
        // Six indices make one quad. They still refer to the full vertex list, which is passed
        // unchanged.
        const std::vector<int> quad(indices.begin() + static_cast<long>(i),
                                    indices.begin() + static_cast<long>(i) + 6);
        SoftwareRasterizer::drawTriangles(oneByOne, nullptr, BlendMode::Alpha, vertices, quad);
    }
    EXPECT_EQ(together.pixels, oneByOne.pixels);
}

TEST(SoftwareRasterizerTest, LargePictureConvertsInBandsAsEachRowWouldAlone) {
    // Large enough to be shared among the cores: each row's words and runs must still be its own, in
    // row order, and the picture is opaque only if every band is.
    constexpr int kWidth = 1024, kHeight = 800;
    struct Case {
        const char* name;
        bool gaps, oneTranslucentAtTheEnd, opaque;
    };
    const Case cases[] = {
        {"clear gaps", true, false, false},
        {"all opaque", false, false, true},
        {"one translucent texel in the last row", false, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7;
                // In row 0 this clears x = 0 to 15, keeps 16 to 47, clears 48 to 63 and so on;
                // each row shifts the pattern by one, so neighbouring rows have different runs.
                p[3] = c.gaps && ((x + y) / 16) % 3 == 0 ? 0 : 255;
            }
        }
        // The last byte is the alpha of the last texel; 20 texels back is x = 1003 in the bottom
        // row, so only the last band can notice it.
        if (c.oneTranslucentAtTheEnd) rgba[rgba.size() - 1 - 4 * 20] = 128;
        PixelBuffer picture;
        SoftwareRasterizer::fromRgba(rgba.data(), kWidth, kHeight, picture);
        EXPECT_EQ(picture.opaque, c.opaque) << c.name;
        // Texel 5 of row 0 has red 5, green 0 and blue 7. Where it is clear, its colour is still
        // kept in the word and only the alpha byte is 0.
        EXPECT_EQ(picture.pixels[5], c.gaps ? 0x00050007u : 0xff050007u) << c.name;
        // The extra entry closes the last row: the runs of row y go from rowRuns[y] up to, but not
        // including, rowRuns[y + 1].
        ASSERT_EQ(picture.rowRuns.size(), static_cast<std::size_t>(kHeight) + 1) << c.name;
        for (int y = 0; y < kHeight; ++y) {
            PixelBuffer alone;
            // A picture of one row cannot be split into bands of rows, so it serves as the
            // reference.
            SoftwareRasterizer::fromRgba(&rgba[static_cast<std::size_t>(y) * kWidth * 4], kWidth, 1, alone);
            ASSERT_TRUE(std::equal(alone.pixels.begin(), alone.pixels.end(),
                                   picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kWidth))
                << c.name << ", row " << y;
            ASSERT_EQ(picture.rowRuns[y + 1] - picture.rowRuns[y], alone.runs.size())
                << c.name << ", row " << y;
            for (std::size_t i = 0; i < alone.runs.size(); ++i) {
                const PixelBuffer::Run& run = picture.runs[picture.rowRuns[y] + i];
                // The ends of a run count from the start of its own row; otherwise they could not
                // equal those of the row converted alone.
                ASSERT_TRUE(run.first == alone.runs[i].first && run.end == alone.runs[i].end &&
                            run.solid == alone.runs[i].solid)
                    << c.name << ", row " << y << ", run " << i;
            }
        }
    }
}

}  // namespace
}  // namespace ke
