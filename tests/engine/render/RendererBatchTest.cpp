/*
 * Checks how the renderer gathers quads into batches and what it hands to the device, using a
 * renderer without one. Quads go in between beginFrame and endFrame; subclasses override submit to
 * record the batches that come out, or the prefix hooks to pose as a device that can keep a
 * picture. The recorded order, contents and call counts then show when draws were joined, split,
 * replaced by a kept picture or altered for a stencil. Two further tests cover the mapping of
 * blend factors to modes and the fitting of the picture into a window.
 */
#include <gtest/gtest.h>

#include "engine/render/BlendFunc.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace ke {
namespace {

// The corners stay at their defaults, so these quads share one place. A draw of another kind
// between two alike therefore keeps them apart: textures 1, 2, 1 make three calls.
void quad(Renderer& renderer, TextureId texture, BlendMode blend = BlendMode::Alpha) {
    RenderVertex corners[4];
    renderer.drawQuad(texture, blend, corners);
}

TEST(RendererBatchTest, ConsecutiveDrawsOfOneTextureAndBlendAreOneCall) {
    struct Case {
        const char* name;
        std::vector<std::pair<TextureId, BlendMode>> draws;
        int expectedCalls;
    };
    const BlendMode a = BlendMode::Alpha;
    const BlendMode add = BlendMode::Additive;
    for (const Case& c : {
             Case{"one texture in a row", {{1, a}, {1, a}, {1, a}, {1, a}}, 1},
             Case{"alternating textures", {{1, a}, {2, a}, {1, a}}, 3},
             Case{"runs of two textures", {{1, a}, {1, a}, {2, a}, {2, a}}, 2},
             Case{"blend change splits", {{1, a}, {1, add}, {1, a}}, 3},
             Case{"untextured geometry batches too", {{0, a}, {0, a}}, 1},
             Case{"nothing drawn", {}, 0},
         }) {
        NullRenderer renderer;
        renderer.beginFrame();
        for (auto [texture, blend] : c.draws) quad(renderer, texture, blend);
        // Batches still open are flushed here, so the count is read only after the frame has
        // ended.
        renderer.endFrame();
        EXPECT_EQ(renderer.getDrawCalls(), c.expectedCalls) << c.name;
    }
}

// The corners go round the square from (x, y), so neighbouring entries share an edge. The position
// matters here: the renderer compares the covered areas to decide whether a draw may move to an
// earlier batch.
void quadAt(Renderer& renderer, TextureId texture, float x, float y, float size = 10) {
    RenderVertex corners[4];
    corners[0].x = corners[3].x = x;
    corners[1].x = corners[2].x = x + size;
    corners[0].y = corners[1].y = y;
    corners[2].y = corners[3].y = y + size;
    renderer.drawQuad(texture, BlendMode::Alpha, corners);
}

// Keeps the textures of the batches that reach the device, in order.
class OrderRenderer : public NullRenderer {
  public:
    std::vector<TextureId> order;

  protected:
    void submit(TextureId texture, BlendMode, const std::vector<RenderVertex>&, const std::vector<int>&) override {
        order.push_back(texture);
    }
};

// A draw may join an earlier batch only if it touches nothing drawn after that batch, or the
// picture would change. Squares are 10 wide: the shadow at (4, 8) reaches into the body at (0, 5)
// to (10, 15), so it needs a batch of its own. At x = 20 it merely meets the edge of the square
// from 10 to 20, and that already counts.
TEST(RendererBatchTest, ADrawJoinsAnEarlierBatchOfItsKindUnlessSomethingSinceCoversIt) {
    struct Draw {
        TextureId texture;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::vector<TextureId> batches;
    };
    for (const Case& c : {
             // Shadow (1), body (2) and bar (3) of three enemies standing apart.
             Case{"enemies apart", {{1, 0, 0}, {2, 0, 5}, {3, 0, 12}, {1, 50, 0}, {2, 50, 5}, {3, 50, 12},
                                    {1, 100, 0}, {2, 100, 5}, {3, 100, 12}}, {1, 2, 3}},
             // The second shadow lies under the first body: it must stay above it.
             Case{"a shadow under an earlier body", {{1, 0, 0}, {2, 0, 5}, {1, 4, 8}}, {1, 2, 1}},
             // Apart from the body it passes, but on the first shadow: joining keeps it above that one.
             Case{"on a draw of its own kind", {{1, 0, 0}, {2, 50, 50}, {1, 4, 4}}, {1, 2}},
             Case{"touching edges count as covering", {{1, 0, 0}, {2, 10, 0}, {1, 20, 0}}, {1, 2, 1}},
         }) {
        OrderRenderer renderer;
        renderer.beginFrame();
        for (const Draw& d : c.draws) quadAt(renderer, d.texture, d.x, d.y);
        renderer.endFrame();
        EXPECT_EQ(renderer.order, c.batches) << c.name;
    }
}

// Says it keeps the picture, and records what it was asked for.
class KeepingRenderer : public OrderRenderer {
  public:
    int kept = 0, restored = 0;

  protected:
    // Returning true tells the base class that the picture was kept, so a later frame may ask for
    // it through drawFramePrefix.
    bool keepFramePrefix() override {
        ++kept;
        return true;
    }
    bool drawFramePrefix() override {
        ++restored;
        return true;
    }
};

TEST(RendererBatchTest, AFrameThatBeginsAsTheLastOneStartsFromTheKeptPicture) {
    KeepingRenderer renderer;
    // The ground spans 500 units and the enemy starts at y = 600, so they do not touch. The order
    // is cleared for each frame, while the two counters run on over all of them.
    const auto frame = [&](float groundX, float enemyX) {
        renderer.order.clear();
        renderer.beginFrame();
        quadAt(renderer, 1, groundX, 0, 500);
        quadAt(renderer, 2, enemyX, 600);
        renderer.endFrame();
    };
    frame(0, 0);
    EXPECT_EQ(renderer.kept, 0) << "nothing to compare the first frame with";
    frame(0, 10);
    // The frame that keeps the picture still draws its ground; the saving starts with the next
    // one.
    EXPECT_EQ(renderer.kept, 1) << "the ground is as it was: its picture is kept";
    EXPECT_EQ(renderer.order, (std::vector<TextureId>{1, 2}));
    frame(0, 20);
    EXPECT_EQ(renderer.restored, 1);
    EXPECT_EQ(renderer.order, (std::vector<TextureId>{2})) << "only what moved is drawn";
    EXPECT_EQ(renderer.getDrawCalls(), 2) << "putting the picture back costs one call";
    frame(5, 30);
    EXPECT_EQ(renderer.restored, 1) << "the ground moved: drawn again";
    EXPECT_EQ(renderer.order, (std::vector<TextureId>{1, 2}));
}

// The four calls are the quad before the stencil, the outer shape, the inner content and the quad
// after it. They share texture and blend mode, so without the stencil boundaries they would become
// one call. Each beginStencil must be matched by an endStencil to bring the depth back to 0.
TEST(RendererBatchTest, StencilBoundariesEndABatchAndNest) {
    NullRenderer renderer;
    renderer.beginFrame();
    quad(renderer, 1);
    renderer.beginStencil();
    EXPECT_EQ(renderer.getStencilDepth(), 1);
    quad(renderer, 1);
    renderer.beginStencilledContent();
    renderer.beginStencil();
    EXPECT_EQ(renderer.getStencilDepth(), 2);
    renderer.beginStencilledContent();
    quad(renderer, 1);
    renderer.endStencil(true);
    renderer.endStencil(false);
    EXPECT_EQ(renderer.getStencilDepth(), 0);
    quad(renderer, 1);
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCalls(), 4);
}

// Keeps what reaches the device, to check what the base class hands the backends.
class RecordingRenderer : public NullRenderer {
  public:
    struct Batch {
        TextureId texture;
        BlendMode blend;
        std::vector<RenderVertex> vertices;
    };
    std::vector<Batch> batches;

  protected:
    void submit(TextureId texture, BlendMode blend, const std::vector<RenderVertex>& vertices,
                const std::vector<int>&) override {
        // The vertices are copied, so they can be checked after the frame, whatever the renderer
        // does with its own list.
        batches.push_back({texture, blend, vertices});
    }
};

// Everything is drawn with alpha 0, texture 7 and additive blending, so any difference in a
// recorded batch comes from the stencil state. The three batches are the outer shape, the content
// inside it and the inner shape, in that order.
TEST(RendererBatchTest, StencilShapesCountByCoverageNotColour) {
    RecordingRenderer renderer;
    RenderVertex invisible[4];
    for (RenderVertex& v : invisible) v.a = 0;
    renderer.beginFrame();
    renderer.beginStencil();
    renderer.drawQuad(7, BlendMode::Additive, invisible);
    renderer.beginStencilledContent();
    renderer.drawQuad(7, BlendMode::Additive, invisible);
    renderer.beginStencil(0.5f);
    renderer.drawQuad(7, BlendMode::Additive, invisible);
    renderer.beginStencilledContent();
    renderer.endStencil(false);
    renderer.endStencil(true);
    renderer.endFrame();
    ASSERT_EQ(renderer.batches.size(), 3u);
    // Threshold 1: the whole shape, untextured and opaque, whatever it was drawn with.
    EXPECT_EQ(renderer.batches[0].texture, 0u);
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Alpha);
    EXPECT_EQ(renderer.batches[0].vertices[0].a, 255);
    // Clipped content is drawn as it is.
    EXPECT_EQ(renderer.batches[1].texture, 7u);
    EXPECT_EQ(renderer.batches[1].blend, BlendMode::Additive);
    EXPECT_EQ(renderer.batches[1].vertices[0].a, 0);
    // Below 1 the texture's own alpha shapes the mask.
    EXPECT_EQ(renderer.batches[2].texture, 7u);
    EXPECT_EQ(renderer.batches[2].vertices[0].a, 255);
}

TEST(BlendFuncTest, FactorPairsMapToTheNearestMode) {
    EXPECT_EQ(BlendFunc::alphaBlend().toBlendMode(), BlendMode::Alpha);
    EXPECT_EQ(BlendFunc::additive().toBlendMode(), BlendMode::Additive);
    EXPECT_EQ((BlendFunc{BlendFunc::kOne, BlendFunc::kOne}).toBlendMode(), BlendMode::Additive);
    EXPECT_EQ(BlendFunc::premultiplied().toBlendMode(), BlendMode::Premultiplied);
    // Destination colour with zero gives source times destination; one with zero simply replaces
    // the destination.
    EXPECT_EQ((BlendFunc{BlendFunc::kDstColor, BlendFunc::kZero}).toBlendMode(), BlendMode::Multiply);
    EXPECT_EQ((BlendFunc{BlendFunc::kOne, BlendFunc::kZero}).toBlendMode(), BlendMode::Opaque);
}

// The smaller of the two scales wins and the rest is split into equal margins. For 1920 x 1080
// that is 1080 / 960 = 1.125: the width 540 * 1.125 = 607.5 becomes 608, and x is (1920 - 608) / 2
// = 656. An output of no size gives an empty box.
TEST(LetterboxTest, ShowAllKeepsTheAspectAndCentres) {
    struct Case {
        int outW, outH;
        Letterbox expected;
    };
    for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{1080, 1920, {0, 0, 1080, 1920}},
                          Case{1920, 1080, {656, 0, 608, 1080}}, Case{540, 1200, {0, 120, 540, 960}},
                          Case{0, 0, {0, 0, 0, 0}}}) {
        const Letterbox box = Letterbox::fit(c.outW, c.outH, 540, 960);
        EXPECT_EQ(box.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.width, c.expected.width) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.height, c.expected.height) << c.outW << "x" << c.outH;
    }
}

}  // namespace
}  // namespace ke
