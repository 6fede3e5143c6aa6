/*
 * Drives the two FocusButton classes with simulated touches and checks presses, looks and who else
 * hears the touch. The fixture places a button at a known spot and connects it to a PressCounter,
 * while a second listener below counts the touches the button did not keep for itself. Each test
 * then sends a down and an up and compares the two counters or the visible image. Cases that share
 * a fixture remove their button and reset the counters before going on.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/support/TouchInput.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/MorvikMenu.h"
#include "game/support/SceneTest.h"

namespace {

// Counts the presses it receives, the way a screen receives its buttons' presses.
class PressCounter : public ke::Ref {
  public:
    void onPress(ke::Ref* sender) {
        ++presses;
        lastSender = sender;
    }
    int presses = 0;
    ke::Ref* lastSender = nullptr;
};

// Selects which of the two button classes the fixture builds; MorvikMenu lets a touch through to
// the listeners below, ButtonSprite claims it.
enum class Kind { Morvik, Sprite };

// The button's 100 x 40 image is centred on (270, 480): it covers x 220..320, y 460..500.
class FocusButtonTest : public SceneTest, public ke::test::TouchInput {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A listener below every button, like the battle field under the display's buttons.
        m_below = ke::EventListenerTouchOneByOne::create();
        // Counts each touch that gets this far. A button that claims the touch keeps it from
        // arriving, so 0 means claimed and 1 means passed on.
        m_below->onTouchBegan = [this](ke::Touch*, ke::Event*) {
            ++belowBegan;
            return true;
        };
        ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_below, 1);
    }

    FocusButton* button(Kind kind, const char* second = nullptr) {
        // The cast gives both branches a common type; two sibling class pointers would not convert
        // to each other.
        FocusButton* made = kind == Kind::Morvik
                                ? static_cast<FocusButton*>(MorvikMenu::create("button.png", second))
                                : ButtonSprite::create("button.png", second);
        made->setPosition(270, 480);
        // With its anchor at the lower left corner, the 100 x 40 image is shifted by half its size
        // to centre it: 270 - 50 = 220 and 480 - 20 = 460.
        made->getMenu()->setPosition(-50, -20);
        made->getMenu()->setAnchorPoint(ke::Vec2(0, 0));
        // A button made without a second image has none to place.
        if (made->getDisMenu()) {
            made->getDisMenu()->setAnchorPoint(ke::Vec2(0, 0));
            made->getDisMenu()->setPosition(-50, -20);
        }
        made->setCallbackFunc(&presses, &PressCounter::onPress);
        // The scene keeps the button alive, so the returned pointer is good only until the button
        // is removed.
        scene()->addChild(made);
        return made;
    }

    static void down(float x, float y) { touchDown(x, y); }
    static void up(float x, float y) {
        // The finger moves to the end point before it lifts, so the button learns whether it has
        // left the image.
        touchMove(x, y);
        touchUp(x, y);
    }

    PressCounter presses;
    int belowBegan = 0;

  private:
    ke::EventListenerTouchOneByOne* m_below = nullptr;
};

TEST_F(FocusButtonTest, TapsAndWhoElseHearsThem) {
    struct Case {
        const char* what;
        Kind kind;
        std::function<void(FocusButton*)> prepare;
        ke::Vec2 start;
        ke::Vec2 end;
        int presses;
        int belowBegan;
    };
    const auto nothing = [](FocusButton*) {};
    // The last two numbers are the expected presses and the touches heard below. The edge belongs
    // to the image, so ending on its corner (320, 500) still presses. A button without a callback
    // still claims the touch, giving 0 and 0, whereas a disabled one passes it on, giving 0 and 1.
    const Case cases[] = {
        {"tap on the image", Kind::Sprite, nothing, {270, 480}, {270, 480}, 1, 0},
        {"MorvikMenu lets the tap through", Kind::Morvik, nothing, {270, 480}, {270, 480}, 1, 1},
        {"start inside, end outside", Kind::Sprite, nothing, {270, 480}, {400, 480}, 0, 0},
        {"end on the edge", Kind::Sprite, nothing, {270, 480}, {320, 500}, 1, 0},
        {"start outside", Kind::Sprite, nothing, {200, 480}, {270, 480}, 0, 1},
        {"disabled is not claimed",
         Kind::Sprite,
         [](FocusButton* b) { b->setEnabled(false); },
         {270, 480},
         {270, 480},
         0,
         1},
        {"setEnable(false) stops reactions",
         Kind::Sprite,
         [](FocusButton* b) { b->setEnable(false); },
         {270, 480},
         {270, 480},
         0,
         1},
        {"no callback",
         Kind::Sprite,
         [](FocusButton* b) { b->setCallbackFunc<PressCounter>(nullptr, nullptr); },
         {270, 480},
         {270, 480},
         0,
         0},
    };
    for (const Case& c : cases) {
        FocusButton* tapped = button(c.kind);
        c.prepare(tapped);
        // The counters belong to the fixture and would otherwise carry over from the case before.
        presses.presses = 0;
        belowBegan = 0;
        down(c.start.x, c.start.y);
        up(c.end.x, c.end.y);
        EXPECT_EQ(presses.presses, c.presses) << c.what;
        EXPECT_EQ(belowBegan, c.belowBegan) << c.what;
        // The sender is compared only when a press is due, because lastSender keeps the button of
        // an earlier case.
        if (c.presses) {
            EXPECT_EQ(presses.lastSender, tapped) << c.what;
        }
        // A button left in place would also react to the next case's tap at the same spot.
        tapped->removeFromParent();
    }
}

TEST_F(FocusButtonTest, PressedLookWithAndWithoutASecondImage) {
    FocusButton* single = button(Kind::Sprite);
    down(270, 480);
    // With a single image the press shows as growth to 1.08, which must be undone even when the
    // finger lifts outside.
    EXPECT_FLOAT_EQ(single->getMenu()->getScale(), 1.08f);
    up(400, 480);
    EXPECT_FLOAT_EQ(single->getMenu()->getScale(), 1.0f);
    single->removeFromParent();

    FocusButton* pair = button(Kind::Morvik, "button_down.png");
    EXPECT_TRUE(pair->getMenu()->isVisible());
    EXPECT_FALSE(pair->getDisMenu()->isVisible());
    down(270, 480);
    EXPECT_FALSE(pair->getMenu()->isVisible());
    EXPECT_TRUE(pair->getDisMenu()->isVisible());
    // With two images the press swaps them and the scale stays as it was.
    EXPECT_FLOAT_EQ(pair->getMenu()->getScale(), 1.0f);
    up(270, 480);
    EXPECT_TRUE(pair->getMenu()->isVisible());
    EXPECT_FALSE(pair->getDisMenu()->isVisible());
}

TEST_F(FocusButtonTest, EnabledSwapsTheImagesButEnableOnlyTheReaction) {
    FocusButton* pair = button(Kind::Sprite, "button_down.png");
    // setEnable stops the reaction and leaves the look alone; setEnabled, below, also exchanges
    // the images.
    pair->setEnable(false);
    EXPECT_TRUE(pair->getMenu()->isVisible());
    EXPECT_FALSE(pair->getEnable());
    pair->setEnabled(false);
    EXPECT_FALSE(pair->getMenu()->isVisible());
    EXPECT_TRUE(pair->getDisMenu()->isVisible());
    pair->setEnabled(true);
    EXPECT_TRUE(pair->getMenu()->isVisible());
    EXPECT_FALSE(pair->getDisMenu()->isVisible());

    FocusButton* single = button(Kind::Morvik);
    single->setEnabled(false);
    // There is no second image to take over, so hiding the first leaves the button invisible.
    EXPECT_FALSE(single->getMenu()->isVisible()) << "nothing left to show";
}

TEST_F(FocusButtonTest, LeavingAndReenteringTheStageStillGivesOnePressPerTap) {
    for (Kind kind : {Kind::Morvik, Kind::Sprite}) {
        FocusButton* tapped = button(kind);
        // Removal drops the scene's reference, so the test holds its own until the button has been
        // added again; releasing it earlier could destroy the button.
        tapped->retain();
        tapped->removeFromParentAndCleanup(false);
        down(270, 480);
        up(270, 480);
        EXPECT_EQ(presses.presses, 0) << "off the stage";
        scene()->addChild(tapped);
        tapped->release();
        down(270, 480);
        up(270, 480);
        // Exactly one: a button that registered a second listener on its return would count two.
        EXPECT_EQ(presses.presses, 1);
        presses.presses = 0;
        tapped->removeFromParent();
    }
}

TEST_F(FocusButtonTest, ImagesAreSharedOnlyByCountedReferences) {
    ButtonSprite* tapped = ButtonSprite::create("button.png");
    ke::Sprite* other = ke::Sprite::create("button_down.png");
    tapped->setMenu(other);
    // Setting the same image again must be harmless. A setter that released the old image before
    // retaining the new one could destroy it here.
    tapped->setMenu(other);
    EXPECT_EQ(tapped->getMenu(), other);
    tapped->setDisMenu(nullptr);
    EXPECT_EQ(tapped->getDisMenu(), nullptr);
    // A missing file still yields a button, only without an image.
    EXPECT_EQ(ButtonSprite::create("missing.png")->getMenu(), nullptr);
}

}  // namespace
