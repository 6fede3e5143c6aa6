/*
 * Checks the sizes that sprites, labels, nine-piece sprites and colour layers report, and how many
 * device draw calls they cost. The fixture loads a sheet of frames into the shared
 * SpriteFrameCache before each test, so sheet pictures are found by frame name while loose ones
 * come by file path. Drawing goes through a NullRenderer of which only the call counter is read,
 * so the tests see batching and not pixels. The stencil test works on the running scene instead,
 * because entering, exiting and actions need a live tree.
 */
#include "SceneTestBase.h"

#include "engine/actions/MoveBy.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace ke {
namespace {

class DrawableNodeTest : public test::SceneTestBase {
  protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(test::fixture("frames.plist")));
    }

    // Device draw calls when only `node` is drawn.
    static int drawCallsFor(Node* node) {
        // A fresh renderer for each call starts the count at zero, so results never add up. The
        // node needs no scene, since it is visited directly with the identity as its parent
        // transform.
        NullRenderer renderer;
        renderer.beginFrame();
        node->visit(renderer, AffineTransform::IDENTITY, true);
        renderer.endFrame();
        return renderer.getDrawCalls();
    }
};

TEST_F(DrawableNodeTest, SpriteContentSizes) {
    struct Case {
        const char* name;
        Sprite* sprite;
        Size expected;
    };
    // Cutting the 60 x 80 picture to half its width takes the content size along: 30 x 80.
    Sprite* cut = Sprite::create(test::fixture("arrow.png"));
    cut->setTextureRect(Rect(0, 0, 30, 80));
    // The frame reports its untrimmed 40 x 30 until a texture rectangle is set; then the
    // rectangle's own 12 x 20 counts. The origin is kept because the rectangle is in atlas
    // coordinates, and another origin could show a neighbouring picture.
    Sprite* cutFrame = Sprite::createWithSpriteFrameName("trimmed.png");
    cutFrame->setTextureRect(Rect(cutFrame->getTextureRect().origin, Size(12, 20)));
    for (const Case& c : {
             Case{"whole file", Sprite::create(test::fixture("arrow.png")), {60, 80}},
             Case{"file rectangle",
                  Sprite::create(test::fixture("arrow.png"), Rect(10, 10, 20, 30)),
                  {20, 30}},
             Case{"trimmed frame keeps its original size",
                  Sprite::createWithSpriteFrameName("trimmed.png"),
                  {40, 30}},
             Case{"rotated trimmed frame", Sprite::createWithSpriteFrameName("turned.png"), {30, 50}},
             Case{"texture rectangle of a file", cut, {30, 80}},
             Case{"texture rectangle inside an atlas frame", cutFrame, {12, 20}},
             Case{"missing file", Sprite::create("no/such/picture.png"), {0, 0}},
         }) {
        ASSERT_NE(c.sprite, nullptr) << c.name;
        EXPECT_EQ(c.sprite->getContentSize(), c.expected) << c.name;
    }
}

TEST_F(DrawableNodeTest, MissingPicturesGiveEmptyNodesThatDrawNothing) {
    // A missing file still gives a node, empty and without a texture, but an unknown frame name
    // gives null. Code that creates sprites by frame name therefore has to check the result.
    Sprite* missing = Sprite::create("no/such/picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(drawCallsFor(missing), 0);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);

    // Switching to an unknown frame leaves the current one on display instead of blanking the
    // sprite.
    Sprite* frame = Sprite::createWithSpriteFrameName("plain.png");
    frame->setSpriteFrame("no-such-frame.png");
    EXPECT_TRUE(frame->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png")));

    Scale9Sprite* nine = Scale9Sprite::create("no/such/panel.png", Rect(1, 1, 2, 2));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(0, 0));
    EXPECT_EQ(drawCallsFor(nine), 0);
    EXPECT_EQ(drawCallsFor(Label::createWithCharMap("no/such/font.png", 10, 10, '0')), 0);
}

TEST_F(DrawableNodeTest, PicturesOfOneTextureDrawInOneCall) {
    Node* row = Node::create();
    for (const char* name : {"plain.png", "trimmed.png", "turned.png", "plain.png"}) {
        row->addChild(Sprite::createWithSpriteFrameName(name));
    }
    EXPECT_EQ(drawCallsFor(row), 1);
    // The arrow comes from another texture and splits the run: sheet, arrow, sheet makes 3 calls.
    // The last picture can't join the first batch without being drawn before the arrow.
    row->addChild(Sprite::create(test::fixture("arrow.png")));
    row->addChild(Sprite::createWithSpriteFrameName("plain.png"));
    EXPECT_EQ(drawCallsFor(row), 3);

    Scale9Sprite* nine = Scale9Sprite::create(test::fixture("panel9.png"), Rect(14, 14, 20, 20));
    nine->setContentSize(Size(300, 100));
    EXPECT_EQ(drawCallsFor(nine), 1) << "nine pieces, one texture";
}

TEST_F(DrawableNodeTest, LabelSizes) {
    Label* digits = Label::createWithCharMap(test::fixture("digits.png"), 24, 32, '0');
    EXPECT_EQ(digits->getContentSize(), Size(0, 0));
    // Six characters of 24 give 144. The colon has a cell too, as it follows '9' in ASCII and the
    // map starts at '0'.
    digits->setString("12:345");
    EXPECT_EQ(digits->getContentSize(), Size(144, 32));
    EXPECT_EQ(drawCallsFor(digits), 1);
    // Explicit dimensions replace the measured text size.
    digits->setDimensions(300, 40);
    EXPECT_EQ(digits->getContentSize(), Size(300, 40));

    // System font metrics differ between machines, so one line gets only lower bounds, and two
    // lines are compared with twice its height, give or take 2.
    Label* line = Label::createWithSystemFont("Wave 3", "Arial", 24);
    const Size one = line->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GT(one.height, 20);
    line->setString("Wave 3\nWave 4");
    EXPECT_NEAR(line->getContentSize().height, one.height * 2, 2);
    line->setString("");
    EXPECT_EQ(line->getContentSize(), Size(0, 0));
    EXPECT_EQ(drawCallsFor(line), 0);

    Label* boxed = Label::createWithSystemFont("A long tip that wraps over several lines of the box", "", 20,
                                               Size(200, 120), TextHAlignment::Left, TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 120));
}

TEST_F(DrawableNodeTest, LayerColorTakesItsOpacityFromTheColour) {
    // The alpha of 90 becomes the node's opacity and the other three channels its colour. Without
    // a size the layer covers the window.
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 90));
    EXPECT_EQ(layer->getOpacity(), 90);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(LayerColor::create(Color4B::BLACK, 100, 50)->getContentSize(), Size(100, 50));
}

TEST_F(DrawableNodeTest, StencilOutsideTheTreeRunsItsActionsWhileTheClipperRuns) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 1, 1, 1));
    // The stencil is no child of the clipper, and the test goes on using it after the clipper has
    // left the scene. This reference keeps it valid until the matching release.
    stencil->retain();
    ClippingNode* clipper = ClippingNode::create(stencil);
    scene->addChild(clipper);
    EXPECT_TRUE(stencil->isRunning());
    stencil->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    // 30 frames are the full 0.5 s of the action, so the stencil has covered all 60 units.
    frames(30);
    EXPECT_NEAR(stencil->getPositionX(), 60, 1e-3);
    clipper->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    stencil->release();

    // A stencil that is also a child enters once, with the other children.
    DrawNode* shared = DrawNode::create();
    shared->retain();
    ClippingNode* counter = ClippingNode::create(shared);
    counter->addChild(shared);
    scene->addChild(counter);
    EXPECT_TRUE(shared->isRunning());
    counter->removeFromParent();
    EXPECT_FALSE(shared->isRunning());
    shared->release();
}

}  // namespace
}  // namespace ke
