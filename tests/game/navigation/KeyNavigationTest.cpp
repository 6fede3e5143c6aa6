/*
 * Puts a real button into a small scene and reaches it from the keyboard. A key event goes from
 * the view through the event dispatcher to the screen's listener, which turns OK into a synthetic
 * touch on the highlight frame, and the touch ends in a callback that counts presses. The fixture
 * rebuilds layer, panel and button for each test, so the sums stay the same: a panel at (200, 300)
 * and a button at (70, 180) in it put the button at (270, 480). Further tests check where the
 * frame lands, how large it is, how names select items and how it pulses.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/support/SceneTest.h"

namespace {

// Target of the button's callback. It is a fixture member because the button calls it by address
// long after SetUp has returned.
class PressCounter : public ke::Ref {
  public:
    void onPress(ke::Ref*) { ++presses; }
    int presses = 0;
};

// A screen with one button in a panel, pressed from the keyboard through the highlight frame.
class KeyNavigationTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        screen = ke::Layer::create();
        scene()->addChild(screen);
        panel = ke::Node::create();
        panel->setPosition(200, 300);
        screen->addChild(panel);
        button = ButtonSprite::create("button.png");
        button->getMenu()->setAnchorPoint(ke::Vec2(0, 0));
        // The image is 100 x 40, so with its anchor at (0, 0) this offset puts its centre on the
        // button's own origin. A touch at the button's position then hits the middle of the image.
        button->getMenu()->setPosition(-50, -20);
        button->setPosition(70, 180);
        button->setCallbackFunc(&presses, &PressCounter::onPress);
        panel->addChild(button);
    }

    // The screen's key handlers as every screen writes them: OK presses through the frame.
    void listenForOk(FocusFrame& focus) {
        ke::EventListenerKeyboard* keys = ke::EventListenerKeyboard::create();
        // Both handlers hold focus by reference, so the listener must be gone before focus leaves
        // its scope. They ask for the frame when the key arrives and so follow any selection made
        // in the meantime.
        keys->onKeyPressed = [&focus](int code, ke::Event*) {
            if (KeyCodes::isOk(code)) KeyCodeHelper::touch_start_select_point(focus.getFrame());
        };
        keys->onKeyReleased = [&focus](int code, ke::Event*) {
            if (KeyCodes::isOk(code)) KeyCodeHelper::touch_end_select_point(focus.getFrame());
        };
        // Tied to the screen node, which is what lets a test drop the listener again through
        // removeEventListenersForTarget(screen).
        ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                  screen);
    }

    static ke::GLView* view() { return ke::Director::getInstance()->getOpenGLView(); }

    ke::Layer* screen = nullptr;
    ke::Node* panel = nullptr;
    ButtonSprite* button = nullptr;
    PressCounter presses;
};

// The press counts on release: thirty frames with the key held leave 0, letting go makes it 1. The
// three OK keys take turns on the same screen, so the loop has to clean up after each.
TEST_F(KeyNavigationTest, HoldingOkAndReleasingItIsExactlyOneTap) {
    for (int ok : {KeyCodes::DPAD_CENTER, KeyCodes::ENTER, KeyCodes::KEYPAD_ENTER}) {
        FocusFrame focus(screen, FocusStyle::popup());
        focus.select_item(panel, button);
        listenForOk(focus);
        presses.presses = 0;
        view()->handleKeyPressed(ok);
        for (int held = 0; held < 30; ++held) frame();
        EXPECT_EQ(presses.presses, 0) << "nothing until the key comes up";
        view()->handleKeyReleased(ok);
        frame();
        EXPECT_EQ(presses.presses, 1) << "key " << ok;
        // Left in place, this listener would answer the next key as well, through a FocusFrame
        // that no longer exists.
        ke::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(screen);
        focus.getFrame()->removeFromParent();
    }
}

// Takes codes outside the three OK keys above. Comparing whole lists also catches a code that is
// lost, doubled or out of order.
TEST_F(KeyNavigationTest, EveryKeyCodeReachesTheScreensHandlers) {
    std::vector<int> pressed;
    std::vector<int> released;
    ke::EventListenerKeyboard* keys = ke::EventListenerKeyboard::create();
    keys->onKeyPressed = [&pressed](int code, ke::Event*) { pressed.push_back(code); };
    keys->onKeyReleased = [&released](int code, ke::Event*) { released.push_back(code); };
    ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
    const std::vector<int> codes = {KeyCodes::TAB,      KeyCodes::MENU, KeyCodes::DIGIT_7,
                                    KeyCodes::LETTER_X, KeyCodes::PLAY, KeyCodes::BACK};
    for (int code : codes) {
        view()->handleKeyPressed(code);
        view()->handleKeyReleased(code);
    }
    frame();
    EXPECT_EQ(pressed, codes);
    EXPECT_EQ(released, codes);
}

TEST_F(KeyNavigationTest, SyntheticTouchesHitTheButtonInALetterboxedWindow) {
    // 1000 x 1000 pixels show the 540 x 960 design at a scale of 1000 / 960, with bars left and right.
    view()->setFrameSize(1000, 1000);
    view()->setDesignResolutionSize(540, 960);
    // The picture is 562.5 pixels wide, which leaves bars of 218.75 on both sides, so x is 218.75
    // + 270 * 1000 / 960 = 500. The design's y grows upwards and the pixel's y downwards, so y is
    // 1000 - 500 = 500.
    const ke::Vec2 pixel = KeyCodeHelper::screenPoint(button);
    const ke::Rect& viewport = view()->getViewport();
    EXPECT_NEAR(pixel.x, viewport.getMinX() + 270.0f * view()->getScaleX(), 0.01f);
    EXPECT_NEAR(pixel.y, viewport.getMinY() + viewport.size.height - 480.0f * view()->getScaleY(), 0.01f);
    KeyCodeHelper::touch_start_select_point(button);
    KeyCodeHelper::touch_end_select_point(button);
    // There is no frame() in between: the tap is counted by the time the touch end returns.
    EXPECT_EQ(presses.presses, 1);
    KeyCodeHelper::touch_start_select_point(nullptr);
    KeyCodeHelper::touch_end_select_point(nullptr);
    EXPECT_EQ(presses.presses, 1);
}

// The size is the image plus a margin: 15 gives 115 x 55, 10 gives 110 x 50. The position adds
// container and item: 70 - 50 = 20 and 180 - 20 = 160. Where the image is passed as both, one
// style takes the item alone, (-50, -20), and the other adds it to itself, (-100, -40).
TEST_F(KeyNavigationTest, FramePlacementAndSizeFollowTheScreensStyle) {
    // The button's image: 100 x 40 at (-50, -20) in the button, which stands at (70, 180).
    ke::Node* image = button->getMenu();
    // A scale other than 1 tells the styles apart: some hand 0.5 on to the frame, one multiplies
    // it into the size (115 * 0.5 = 57.5) and one ignores it.
    image->setScale(0.5f);
    struct Case {
        const char* what;
        FocusStyle style;
        bool itemIsContainer;
        ke::Vec2 position;
        ke::Size size;
        float scale;
    };
    const Case cases[] = {
        {"pop-up: item plus container", FocusStyle::popup(), false, {20, 160}, {115, 55}, 0.5f},
        {"strengthen: a narrower margin", FocusStyle::strengthen(), false, {20, 160}, {110, 50}, 0.5f},
        {"preparation: the size takes the scale",
         FocusStyle::preparation(),
         false,
         {20, 160},
         {57.5f, 27.5f},
         1.0f},
        {"gift pack: no scaling", FocusStyle::giftPack(), false, {20, 160}, {115, 55}, 1.0f},
        {"battle display: the item alone", FocusStyle::overlay(), true, {-50, -20}, {115, 55}, 0.5f},
        {"notice board: item plus itself", FocusStyle::noticeBoard(), true, {-100, -40}, {115, 55}, 0.5f},
    };
    for (const Case& c : cases) {
        FocusFrame focus(screen, c.style);
        focus.select_item(c.itemIsContainer ? image : static_cast<ke::Node*>(button), image);
        ke::Scale9Sprite* frame = focus.getFrame();
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(frame->getParent(), screen) << c.what;
        EXPECT_EQ(frame->getLocalZOrder(), c.style.zOrder) << c.what;
        EXPECT_EQ(frame->getPosition(), c.position) << c.what;
        EXPECT_EQ(frame->getContentSize(), c.size) << c.what;
        EXPECT_FLOAT_EQ(frame->getScale(), c.scale) << c.what;
        // Each case puts its own frame on the shared screen, so this one leaves before the next
        // arrives.
        frame->removeFromParent();
    }
}

// This style counts the world position twice, giving (540, 960), where the plain sum of panel and
// button would give (270, 480).
TEST_F(KeyNavigationTest, ResultScreenPlacesTheFrameThroughWorldSpace) {
    FocusFrame focus(screen, FocusStyle::resultScreen());
    focus.select_item(panel, button);
    // The button's anchor is at (270, 480) in the world; the screen sits at the origin.
    EXPECT_EQ(focus.getFrame()->getPosition(), ke::Vec2(270 + 270, 480 + 480));
}

// Without a container on the first selection no frame is made at all. A missing item later on
// leaves the existing frame in place.
TEST_F(KeyNavigationTest, MissingNodesLeaveTheFrameWhereItWas) {
    FocusFrame focus(screen, FocusStyle::popup());
    focus.select_item(nullptr, button);
    EXPECT_EQ(focus.getFrame(), nullptr);
    focus.select_item(panel, button);
    const ke::Vec2 where = focus.getFrame()->getPosition();
    focus.select_item(panel, nullptr);
    EXPECT_EQ(focus.getFrame()->getPosition(), where);
}

TEST_F(KeyNavigationTest, FocusNamesSelectTheirItems) {
    static const char* const kButton = "button";
    static const char* const kPanel = "panel";
    static const char* const kGone = "gone";
    FocusItems items;
    items.add(kButton, panel, button);
    items.add(kPanel, screen, panel);
    items.add(kGone, panel, nullptr);
    FocusFrame focus(screen, FocusStyle::popup());

    EXPECT_TRUE(items.select(kButton, focus));
    EXPECT_EQ(focus.getFrame()->getPosition(), ke::Vec2(270, 480));
    EXPECT_FALSE(items.select(kGone, focus));
    // The same letters at another address: the lookup finds nothing and the frame stays where it
    // was.
    char copy[] = "panel";
    EXPECT_FALSE(items.select(copy, focus)) << "names compare by identity";
    EXPECT_EQ(focus.getFrame()->getPosition(), ke::Vec2(270, 480));
    // Adding a name again replaces its pair, so the button's name now leads to the panel at (200,
    // 300).
    items.add(kButton, screen, panel);
    EXPECT_TRUE(items.select(kButton, focus));
    EXPECT_EQ(focus.getFrame()->getPosition(), ke::Vec2(200, 300));
    EXPECT_EQ(items.getItem(kButton), panel);
    EXPECT_EQ(items.getContainer(kPanel), screen);
}

TEST_F(KeyNavigationTest, TheFramePulses) {
    FocusFrame focus(screen, FocusStyle::giftPack());
    focus.select_item(panel, button);
    ke::Scale9Sprite* frame = focus.getFrame();
    struct Step {
        float seconds;
        float scale;
    };
    // The times are steps, which clock adds up. The samples fit a cycle of 0.6 s: 0.9 at 0.2 s and
    // 0.4 s, 1.0 at 0.6 s, then 0.9 again at 0.8 s and 1.0 at 1.2 s.
    const Step steps[] = {{0.1f, 0.95f}, {0.1f, 0.9f}, {0.2f, 0.9f},
                          {0.2f, 1.0f},  {0.2f, 0.9f}, {0.4f, 1.0f}};
    float clock = 0.0f;
    for (const Step& step : steps) {
        advance(step.seconds);
        clock += step.seconds;
        EXPECT_NEAR(frame->getScale(), step.scale, 0.01f) << "at " << clock << " s";
    }
}

}  // namespace
