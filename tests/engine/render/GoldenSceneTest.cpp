/*
 * Builds small scenes from sprites, shapes, clipping nodes, labels and particles and holds their
 * pixels against stored pictures. SetUp gives each test a new scene over a striped backdrop; the
 * test adds its nodes and calls expectGolden, which runs the director for the wanted number of
 * frames, reads the pixels back and compares them. The window is shared by the tests, while the
 * director, the caches and the autorelease pool are cleared after each. Changing the order of the
 * nodes or the time step can change a picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GoldenImage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/host/DesktopWindow.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {
namespace {

std::string fixture(const std::string& name) {
    return std::string(KE_TEST_DIR) + "/fixtures/engine/" + name;
}

// Every scene is drawn headless at the design size through the same renderer the game uses and
// compared with the picture in tests/golden/. Each picture was checked by eye when it was made.
class GoldenSceneTest : public ::testing::Test {
  protected:
    static WindowConfig headlessConfig() {
        WindowConfig config;
        config.headless = true;
        config.vsync = false;
        // render() takes the pixels to be 540 x 960, so the scale has to stay at 1.
        config.scale = 1;
        return config;
    }
    // The window stays open until the program ends: closing it unloads the GL driver, and the
    // driver's own start-up allocations would then show as leaks from an unknown library.
    static void TearDownTestSuite() { TextRasterizer::shutdown(); }

    void SetUp() override {
        // Opened by the first test and reused by the rest; release() gives up ownership so that
        // nothing closes it. After a failed open the pointer stays null, and the next test tries
        // again.
        if (!_window) _window = DesktopWindow::open(headlessConfig(), _error).release();
        ASSERT_NE(_window, nullptr) << _error;
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(_window->getRenderer());
        _window->getRenderer()->setClearColor(0, 0, 0);
        _scene = Scene::create();
        // A backdrop of coloured bands, so holes, transparency and tints show against something.
        auto* bands = DrawNode::create();
        const Color4F colours[4] = {{0.15f, 0.35f, 0.75f, 1},
                                    {0.85f, 0.55f, 0.15f, 1},
                                    {0.2f, 0.65f, 0.3f, 1},
                                    {0.7f, 0.2f, 0.45f, 1}};
        // Eight bands of 120 fill the height of 960, going through the four colours twice.
        for (int i = 0; i < 8; ++i) {
            bands->drawSolidRect(Vec2(0, i * 120.0f), Vec2(540, (i + 1) * 120.0f), colours[i % 4]);
        }
        // Order -1 keeps the backdrop beneath the nodes that tests add with the default order.
        _scene->addChild(bands, -1);
    }

    void TearDown() override {
        // The scene goes first, then the caches its nodes drew from, and the pool last, so that
        // objects handed to it by the earlier steps are released too.
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
    }

    Image render(int frames = 1) {
        Director::getInstance()->runWithScene(_scene);
        // A fixed step instead of the real clock makes motion the same in each run.
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
        Image frame;
        frame.width = 540;
        frame.height = 960;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(_window->getRenderer()->readPixels(frame.pixels));
        return frame;
    }

    void expectGolden(const std::string& name, int frames = 1) {
        const test::GoldenResult result = test::compareWithGolden(name, render(frames));
        EXPECT_TRUE(result.passed) << result.message;
    }

    static DesktopWindow* _window;
    static std::string _error;
    Scene* _scene = nullptr;
};

DesktopWindow* GoldenSceneTest::_window = nullptr;
std::string GoldenSceneTest::_error;

DrawNode* circleStencil(float radius) {
    // The tutorial's hole: 200 vertices on a circle.
    std::vector<Vec2> points;
    for (int k = 0; k < 200; ++k) {
        // The step is 2 pi / 200, so the points go round once without repeating the first. For k =
        // 50 the angle is pi / 2 and the point (0, radius).
        const float angle = k * 0.03141593f;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    auto* stencil = DrawNode::create();
    stencil->drawPolygon(points, Color4F(1, 0, 0, 1), 0, Color4F(1, 0, 0, 1));
    return stencil;
}

TEST_F(GoldenSceneTest, SpriteRotatedScaledFlippedAnchoredTintedAndCut) {
    auto* arrow = Sprite::create(fixture("arrow.png"));
    // With the anchor in a corner instead of the middle, a pivot taken from the wrong point would
    // move the whole arrow.
    arrow->setAnchorPoint(Vec2(0, 0));
    arrow->setPosition(120, 560);
    arrow->setRotation(30);
    arrow->setScale(2.0f, 1.5f);
    arrow->setFlippedX(true);
    _scene->addChild(arrow);

    auto* upsideDown = Sprite::create(fixture("arrow.png"));
    upsideDown->setAnchorPoint(Vec2(1, 1));
    upsideDown->setPosition(480, 900);
    upsideDown->setFlippedY(true);
    upsideDown->setColor(Color3B(80, 160, 255));
    // 160 of 255 lets about 37 percent of the bands show through where the picture is opaque, so
    // tint and blending are checked together.
    upsideDown->setOpacity(160);
    _scene->addChild(upsideDown);

    // The left half of the picture, as hit-point bars draw part of theirs.
    auto* half = Sprite::create(fixture("arrow.png"));
    // The cut comes before the scale: 30 x 80 is drawn as 60 x 160, starting at x = 360 because of
    // the left anchor.
    half->setTextureRect(Rect(0, 0, 30, 80));
    half->setAnchorPoint(Vec2(0, 0.5f));
    half->setPosition(360, 300);
    half->setScale(2);
    _scene->addChild(half);

    expectGolden("sprite_transformed");
}

TEST_F(GoldenSceneTest, AtlasFramesDrawUprightInTheirUntrimmedBoxes) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixture("frames.plist")));
    // Each frame over a grey box of its untrimmed size, so the trimmed picture's place shows.
    const char* names[] = {"plain.png", "trimmed.png", "turned.png", "turned.png"};
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(names[i]);
        ASSERT_NE(sprite, nullptr);
        sprite->setScale(3);
        sprite->setPosition(80 + 125.0f * i, 480);
        sprite->setFlippedX(i == 3);
        // The content size does not include the sprite's scale, hence the factor 3. The layer is
        // placed by its corner and the sprite by its middle, hence the shift by half a box below.
        const Size box = sprite->getContentSize() * 3;
        auto* back = LayerColor::create(Color4B(128, 128, 128, 255), box.width, box.height);
        back->setPosition(sprite->getPosition() - Vec2(box.width / 2, box.height / 2));
        // Added before the sprite, so that the box is drawn behind it.
        _scene->addChild(back);
        _scene->addChild(sprite);
    }
    expectGolden("atlas_frames");
}

TEST_F(GoldenSceneTest, CrowdOfRotatedTranslucentAtlasSpritesInOneBatch) {
    // Enough sprites for one batch to be filled on the CPU by the software renderer, overlapping so
    // that the blending order and shared quad edges show.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixture("frames.plist")));
    const char* names[] = {"plain.png", "trimmed.png", "turned.png"};
    for (int i = 0; i < 160; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(names[i % 3]);
        ASSERT_NE(sprite, nullptr);
        sprite->setScale(1.5f + (i % 4) * 0.5f);
        // Remainders scatter the sprites the same way in each run: i = 7 gives x = 499 and i = 8
        // wraps round to 86. Random numbers would need a seed to do this.
        sprite->setPosition(30 + (i * 67) % 480, 40 + (i * 41) % 880);
        sprite->setRotation(static_cast<float>((i * 23) % 360));
        sprite->setFlippedX(i % 5 == 0);
        sprite->setColor(Color3B(static_cast<uint8_t>(255 - i), 200, static_cast<uint8_t>(100 + i)));
        // The highest value is 239, at i = 119, so no sprite is fully opaque and the drawing order
        // shows wherever two overlap.
        sprite->setOpacity(static_cast<uint8_t>(120 + i % 120));
        _scene->addChild(sprite);
    }
    expectGolden("sprite_crowd");
}

TEST_F(GoldenSceneTest, NineSliceStretchesTheCentreOnly) {
    // The rectangle marks the part that stretches. The 14 pixels to its left keep their width
    // although the panel grows to 420.
    auto* panel = Scale9Sprite::create(fixture("panel9.png"), Rect(14, 14, 20, 20));
    panel->setContentSize(Size(420, 220));
    panel->setPosition(270, 680);
    _scene->addChild(panel);
    // A second panel only a little larger than its picture, with unequal borders.
    auto* small = Scale9Sprite::create(fixture("panel9.png"), Rect(8, 18, 30, 12));
    small->setContentSize(Size(90, 60));
    small->setPosition(270, 300);
    _scene->addChild(small);
    expectGolden("nine_slice");
}

TEST_F(GoldenSceneTest, InvertedClippingWithCircleHoleOverColourLayer) {
    auto* clipper = ClippingNode::create();
    // Inverted, the clipper draws its child where the stencil is not, so the dark layer covers all
    // but the hole.
    clipper->setInverted(true);
    clipper->addChild(LayerColor::create(Color4B(0, 0, 0, 90)));
    DrawNode* stencil = circleStencil(38);
    stencil->setPosition(270, 480);
    // The stencil's own transform must count: radius 38 becomes a hole of radius 76 around the
    // middle of the frame.
    stencil->setScale(2);
    clipper->setStencil(stencil);
    _scene->addChild(clipper);
    expectGolden("clipping_circle_hole");
}

TEST_F(GoldenSceneTest, ClippingWithRectangleHoleAndInvisibleStencil) {
    auto* clipper = ClippingNode::create();
    clipper->setInverted(true);
    clipper->addChild(LayerColor::create(Color4B(0, 0, 0, 200)));
    auto* stencil = DrawNode::create();
    // Moved to (60, 600), these corners leave a hole reaching to (250, 660).
    const Vec2 corners[4] = {{0, 0}, {0, 60}, {190, 60}, {190, 0}};
    stencil->drawPolygon(corners, 4, Color4F(1, 0, 0, 1), 0, Color4F(1, 0, 0, 1));
    stencil->setPosition(60, 600);
    clipper->setStencil(stencil);
    _scene->addChild(clipper);

    // A rolling digit: a column of digits seen through an invisible (alpha 0) stencil.
    auto* window = ClippingNode::create();
    auto* column = Node::create();
    for (int i = 0; i < 10; ++i) {
        auto* digit = Label::createWithCharMap(fixture("digits.png"), 24, 32, '0');
        digit->setString(std::to_string(i));
        digit->setAnchorPoint(Vec2(0, 0));
        digit->setPosition(0, 32.0f * i);
        column->addChild(digit);
    }
    // Moves the column down by seven digits, so the 7 lies at heights 0 to 32, exactly in the
    // stencil's box, and the other digits are cut away.
    column->setPositionY(-32.0f * 7);
    window->addChild(column);
    auto* invisible = DrawNode::create();
    const Vec2 box[4] = {{0, 0}, {0, 32}, {24, 32}, {24, 0}};
    invisible->drawPolygon(box, 4, Color4F(1, 0, 0, 0), 1, Color4F(0, 0, 1, 0));
    window->setStencil(invisible);
    // The same polygon is both stencil and child. It must mark the visible area although its alpha
    // of 0 adds no colour.
    window->addChild(invisible);
    window->setPosition(380, 300);
    window->setScale(3);
    _scene->addChild(window);
    expectGolden("clipping_rect_hole");
}

TEST_F(GoldenSceneTest, CharacterMapLabelRightAligned) {
    // The strip has cells of 24 x 32 and starts at '0'. The colon follows '9' in ASCII, so it is
    // taken from the eleventh cell.
    auto* anchored = Label::createWithCharMap(fixture("digits.png"), 24, 32, '0');
    anchored->setString("12:345");
    anchored->setAnchorPoint(Vec2(1, 0.5f));
    anchored->setPosition(520, 800);
    _scene->addChild(anchored);

    auto* boxed = Label::createWithCharMap(fixture("digits.png"), 24, 32, '0');
    boxed->setDimensions(400, 80);
    // "907" is 72 wide in a box of 400, so it must start 328 from the left edge, at x = 398. The
    // shade has the same place and size, which shows the box it is aligned in.
    boxed->setAlignment(TextHAlignment::Right, TextVAlignment::Center);
    boxed->setString("907");
    boxed->setColor(Color3B(255, 220, 60));
    boxed->setAnchorPoint(Vec2(0, 0));
    boxed->setPosition(70, 500);
    auto* shade = LayerColor::create(Color4B(0, 0, 0, 120), 400, 80);
    shade->setPosition(70, 500);
    _scene->addChild(shade);
    _scene->addChild(boxed);
    expectGolden("charmap_label_right");
}

TEST_F(GoldenSceneTest, SystemFontLabelWrappedInABox) {
    auto* box = LayerColor::create(Color4B(0, 0, 0, 160), 320, 220);
    box->setPosition(110, 370);
    _scene->addChild(box);
    // The text is too long for one line of 320, so it has to wrap. The label covers the same
    // rectangle as the dark box, and bad centring shows against its edges.
    auto* label =
        Label::createWithSystemFont("The crystal holds while towers stand along the winding lane.", "", 26,
                                    Size(320, 220), TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(Color3B(255, 240, 180));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(110, 370);
    _scene->addChild(label);
    expectGolden("system_label_box");
}

TEST_F(GoldenSceneTest, ParticleSystemAfterHalfASecondWithFixedSeed) {
    ParticleSystem* burst = ParticleSystem::create(fixture("burst.plist"));
    ASSERT_NE(burst, nullptr);
    // Set before the first frame, so that particles born in it already draw from the fixed
    // sequence.
    burst->setRandomSeed(42);
    burst->setPosition(270, 300);
    _scene->addChild(burst);
    // 30 frames of 1/60 s make the half second.
    expectGolden("particles_half_second", 30);
}

TEST_F(GoldenSceneTest, ColourLayerAtOpacity90) {
    // Black at 90 of 255 leaves about 65 percent of the backdrop: a channel of 0.85 becomes about
    // 0.55.
    _scene->addChild(LayerColor::create(Color4B(0, 0, 0, 90)));
    expectGolden("layer_opacity_90");
}

}  // namespace
}  // namespace ke
