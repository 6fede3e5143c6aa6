/*
 * Drives a two-button menu with simulated touches and counts which callbacks run. A touch that the
 * menu doesn't claim goes on to a listener tied to the scene, and that listener's counter shows
 * what passed through. The callbacks write to counters in the fixture, which GoogleTest builds
 * anew for each test.
 */
#include "SceneTestBase.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace ke {
namespace {

// Two 60 × 80 buttons in a menu at the centre: "play" around (270, 480), "quit" around (370, 480).
class MenuTest : public test::SceneTestBase {
  protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        play = MenuItemImage::create(test::fixture("arrow.png"), test::fixture("panel9.png"),
                                     test::fixture("digits.png"), [this](Ref*) { ++played; });
        quit = MenuItemImage::create(test::fixture("arrow.png"), test::fixture("arrow.png"),
                                     [this](Ref*) { ++quitted; });
        // The offset is relative to the menu. With buttons 60 wide, "play" spans x 240 to 300 and
        // "quit" 340 to 400, which leaves a gap of 40 between them.
        quit->setPosition(100, 0);
        // The null pointer ends the variable argument list and must stay last.
        menu = Menu::create(play, quit, nullptr);
        // Whatever lies under the menu claims every touch it is offered.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++belowSaw;
            return true;
        };
        // The listener ranks with the scene, and the menu is a child drawn above it, so the menu
        // is asked first.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        scene->addChild(menu);
        frame();
    }

    MenuItemImage* play = nullptr;
    MenuItemImage* quit = nullptr;
    Menu* menu = nullptr;
    EventListenerTouchOneByOne* below = nullptr;
    int played = 0, quitted = 0, belowSaw = 0;
};

TEST_F(MenuTest, PressAndReleaseInsideActivatesOnceAndShowsTheSelectedPicture) {
    touchDown(265, 470);
    EXPECT_TRUE(play->isSelected());
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    touchUp(280, 500);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(quitted, 0);
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(play->getNormalImage()->isVisible());
    EXPECT_EQ(belowSaw, 0) << "the menu swallows touches on its items";
}

TEST_F(MenuTest, OnlyATouchThatEndsOnTheItemItBeganOnActivates) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        int played, quitted;
    };
    for (const Case& c : {
             Case{"release outside", {{270, 480}, {450, 800}}, 0, 0},
             Case{"slide onto another item", {{270, 480}, {370, 480}, {370, 480}}, 0, 0},
             Case{"out and back in", {{270, 480}, {450, 800}, {272, 470}, {272, 470}}, 1, 0},
             Case{"the other item", {{370, 490}, {365, 480}}, 0, 1},
         }) {
        // All rows share one fixture, so the counters start over for each.
        played = quitted = 0;
        touchDown(c.path.front().x, c.path.front().y);
        // Sends only the points between the first and the last. A two-point path has no moves, and
        // a slide repeats its last point so that the finger moves there before it lifts.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i].x, c.path[i].y);
        touchUp(c.path.back().x, c.path.back().y);
        EXPECT_EQ(played, c.played) << c.name;
        EXPECT_EQ(quitted, c.quitted) << c.name;
        EXPECT_FALSE(play->isSelected()) << c.name;
    }
}

TEST_F(MenuTest, DisabledItemShowsItsPictureAndLetsTouchesThrough) {
    play->setEnabled(false);
    EXPECT_TRUE(play->getDisabledImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    // The disabled button leaves the tap to the listener below. Once enabled it claims the tap
    // again, so belowSaw stays at 1.
    tap(270, 480);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(belowSaw, 1);
    play->setEnabled(true);
    tap(270, 480);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(belowSaw, 1);
}

TEST_F(MenuTest, TouchesAwayFromItemsOrOnADisabledOrHiddenMenuPassThrough) {
    tap(50, 50);
    EXPECT_EQ(belowSaw, 1);
    // The tap on the disabled menu and the tap on the hidden one both reach the listener, which
    // brings its count from 1 to 3.
    menu->setEnabled(false);
    tap(270, 480);
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(370, 480);
    EXPECT_EQ(belowSaw, 3);
    EXPECT_EQ(played + quitted, 0);
}

TEST_F(MenuTest, FadingTheMenuFadesTheButtonPictures) {
    // The opacity has to pass from the menu through the item to its picture, so both levels must
    // cascade, which a plain Node doesn't do by default.
    menu->setOpacity(100);
    quit->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(play->getNormalImage()->getDisplayedOpacity(), 100);
    EXPECT_EQ(quit->getNormalImage()->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu leaves the tree while its own touch handling is still on the call stack. Afterwards
    // the menu and its items may be gone, so the checks use only the counter and the scene.
    play->setCallback([this](Ref*) {
        ++played;
        menu->removeFromParent();
    });
    tap(270, 480);
    frame();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ke
