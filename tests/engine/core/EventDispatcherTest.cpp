/*
 * Checks how touches and key presses travel from the window's view through the dispatcher to
 * listeners. Pads and key listeners write what they hear into one shared log, and most tests feed
 * the view raw pixels or key codes and then compare that log, so the order of entries is the order
 * of service. Window pixels count y downwards while design points count it upwards, so a design
 * point has to be converted before it is sent. Listeners with a negative fixed priority are served
 * before those attached to nodes, and positive ones after them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/GLView.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"
#include "engine/support/DirectorFixture.h"

namespace ke {
namespace {

class EventDispatcherTest : public test::DirectorFixture {
  protected:
    // A square pad that claims touches inside it and writes what it hears into the log.
    Node* pad(const std::string& name, Node* parent, int z, Vec2 centre, bool swallow = true,
              bool claims = true) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        // The position marks the middle of the pad. A child at (50, 50) in a 100 × 100 parent
        // centred on (200, 200) is therefore centred on (200, 200) too.
        node->setPosition(centre);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, node, claims](Touch* touch, Event*) {
            // Testing in the node's own space keeps the hit test right under any parent. The size
            // is read at each touch, so a test may resize the pad after making it.
            Vec2 local = node->convertTouchToNodeSpace(touch);
            if (!Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local)) return false;
            // Logged before the answer is given, so a pad that declines a touch still shows that
            // it was asked.
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    // The listener is returned unregistered, so the caller chooses between a node and a fixed
    // priority. With `stop` set only presses are stopped; releases still go on to the listeners
    // below.
    EventListenerKeyboard* keys(const std::string& name, bool stop) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name, stop](int code, Event* event) {
            log.push_back(name + ":" + std::to_string(code));
            if (stop) event->stopPropagation();
        };
        listener->onKeyReleased = [this, name](int code, Event*) {
            log.push_back(name + ":up" + std::to_string(code));
        };
        return listener;
    }

    // Taps at a design point on the default 540 × 960 window.
    void tap(Vec2 point, int id = 1) {
        GLView* view = director()->getOpenGLView();
        Vec2 pixel = view->pointToPixel(point);
        view->handleTouchBegin(id, pixel.x, pixel.y);
        // The one-pixel move gives the claimer a moved entry between began and ended.
        view->handleTouchMove(id, pixel.x + 1, pixel.y);
        view->handleTouchEnd(id, pixel.x + 1, pixel.y);
    }

    std::vector<std::string> log;
};

// Both flags describe the upper pad. The lower one keeps the defaults of pad(), so it swallows and
// claims.
struct SwallowCase {
    std::string name;
    bool topSwallows;
    bool topClaims;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show the parameter in
// messages, in place of a dump of its bytes.
void PrintTo(const SwallowCase& c, std::ostream* out) {
    *out << c.name;
}

class SwallowTest : public EventDispatcherTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, TopMostFirstAndSwallowingStopsTheRest) {
    const SwallowCase& c = GetParam();
    // Covers 150 to 250 on both axes and the upper pad covers 170 to 270, so the tap at (210, 210)
    // lies in both.
    pad("bottom", scene, 0, Vec2(200, 200));
    // Added first but drawn above, so it hears first.
    Node* holder = Node::create();
    // The upper pad has z 0 just like the lower one; it is the holder's z of 5 that lifts the
    // whole branch above.
    scene->addChild(holder, 5);
    pad("top", holder, 0, Vec2(220, 220), c.topSwallows, c.topClaims);
    tap(Vec2(210, 210));
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SwallowTest,
    ::testing::Values(SwallowCase{"Swallowed", true, true, {"top:began", "top:moved", "top:ended"}},
                      SwallowCase{"SharedWhenNotSwallowing",
                                  false,
                                  true,
                                  {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended",
                                   "bottom:ended"}},
                      // An unclaimed touch goes on down even through a swallowing listener.
                      SwallowCase{"PassedOnWhenNotClaimed",
                                  true,
                                  false,
                                  {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}}),
    [](const auto& info) { return info.param.name; });

// Four pads that do not swallow share one point, so a single touch lists them all from top to
// bottom. The sibling wins over the parent's whole branch because it was added to the scene later
// at the same z. Inside the branch the child at z 0 comes before its parent, and the one at z -1
// after it.
TEST_F(EventDispatcherTest, LaterSiblingsAndChildrenAreAboveAndNegativeZIsBelowTheParent) {
    Node* parent = pad("parent", scene, 0, Vec2(200, 200), false);
    pad("behind", parent, -1, Vec2(50, 50), false);
    pad("child", parent, 0, Vec2(50, 50), false);
    pad("sibling", scene, 0, Vec2(200, 200), false);
    GLView* view = director()->getOpenGLView();
    Vec2 pixel = view->pointToPixel(Vec2(200, 200));
    view->handleTouchBegin(1, pixel.x, pixel.y);
    EXPECT_EQ(log,
              (std::vector<std::string>{"sibling:began", "child:began", "parent:began", "behind:began"}));
    // The finger is still down here. The log has already been compared, so entries added by
    // cancelling do not matter.
    view->cancelAllTouches();
}

// The hit test counts only when a touch begins. Finger 3 starts on the pad and is followed to
// (500, 900), far outside its 150 to 250 square, while finger 4 begins out there and leaves no
// entry, which also shows that touches are told apart by id.
TEST_F(EventDispatcherTest, ClaimedTouchKeepsComingToItsListenerOutsideTheNode) {
    pad("pad", scene, 0, Vec2(200, 200));
    GLView* view = director()->getOpenGLView();
    Vec2 inside = view->pointToPixel(Vec2(200, 200));
    Vec2 outside = view->pointToPixel(Vec2(500, 900));
    view->handleTouchBegin(3, inside.x, inside.y);
    view->handleTouchMove(3, outside.x, outside.y);
    view->handleTouchBegin(4, outside.x, outside.y);
    view->handleTouchEnd(4, outside.x, outside.y);
    view->handleTouchEnd(3, outside.x, outside.y);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:moved", "pad:ended"}));
}

TEST_F(EventDispatcherTest, TouchCarriesItsHistory) {
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Each move overwrites the list, so only the values of the last move are left to check.
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation(),
                touch->getDelta()};
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    GLView* view = director()->getOpenGLView();
    view->handleTouchBegin(1, 100, 860);
    view->handleTouchMove(1, 110, 850);
    view->handleTouchMove(1, 130, 840);
    view->handleTouchEnd(1, 130, 840);
    ASSERT_EQ(seen.size(), 4u);
    // The view takes pixels from the top, so y 860 in a window 960 high becomes 960 - 860 = 100.
    // The two moves give 110 and 120 in the same way.
    EXPECT_EQ(seen[0], Vec2(100, 100));
    EXPECT_EQ(seen[1], Vec2(110, 110));
    EXPECT_EQ(seen[2], Vec2(130, 120));
    // The delta runs from the previous location, not from the start: (130, 120) - (110, 110) =
    // (20, 10).
    EXPECT_EQ(seen[3], Vec2(20, 10));
}

// The press goes to "first", then to "high", which was added to the scene last and so lies above
// "low". It stops there, and that silences both the node below and the later fixed priority. The
// release is not stopped and reaches all four.
TEST_F(EventDispatcherTest, StopPropagationEndsTheWalkForKeys) {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    Node* low = Node::create();
    Node* high = Node::create();
    scene->addChild(low);
    scene->addChild(high);
    dispatcher->addEventListenerWithSceneGraphPriority(keys("low", false), low);
    dispatcher->addEventListenerWithSceneGraphPriority(keys("high", true), high);
    dispatcher->addEventListenerWithFixedPriority(keys("first", false), -10);
    dispatcher->addEventListenerWithFixedPriority(keys("last", false), 10);
    GLView* view = director()->getOpenGLView();
    view->handleKeyPressed(6);
    view->handleKeyReleased(6);
    EXPECT_EQ(
        log, (std::vector<std::string>{"first:6", "high:6", "first:up6", "high:up6", "low:up6", "last:up6"}));
}

// Each key has its own code, so the log tells which state let it through: 26 is sent while paused,
// 27 after resuming, 29 while detached and 164 once the node is back in the scene.
TEST_F(EventDispatcherTest, PausedAndDetachedNodesAreSkipped) {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher->addEventListenerWithSceneGraphPriority(keys("node", false), node);
    GLView* view = director()->getOpenGLView();
    node->pause();
    view->handleKeyPressed(26);
    node->resume();
    view->handleKeyPressed(27);
    // Removal drops the parent's hold on the node, so the test takes its own until the scene holds
    // it again.
    node->retain();
    // Without cleanup the listener stays registered, which is why key 164 is heard later with no
    // new registration.
    node->removeFromParentAndCleanup(false);
    view->handleKeyPressed(29);
    scene->addChild(node);
    node->release();
    view->handleKeyPressed(164);
    EXPECT_EQ(log, (std::vector<std::string>{"node:27", "node:164"}));
}

// The claimer misses the end because it is paused, but must still hear that the touch is over.
// Were the claim kept, the following tap, which uses id 1 as well, would add moved and ended
// entries although it falls outside the pad.
TEST_F(EventDispatcherTest, ATouchThatEndsWhileItsClaimerIsPausedIsCancelledForIt) {
    Node* node = pad("pad", scene, 0, Vec2(200, 200));
    GLView* view = director()->getOpenGLView();
    Vec2 inside = view->pointToPixel(Vec2(200, 200));
    view->handleTouchBegin(1, inside.x, inside.y);
    node->pause();
    view->handleTouchEnd(1, inside.x, inside.y);
    node->resume();
    // The next touch of the same finger, outside the pad, is not taken for the one that ended.
    tap(Vec2(500, 900));
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:cancelled"}));
}

// The first press removes the node from inside its own callback, yet the walk must go on to
// "after". The second press then finds only "after".
TEST_F(EventDispatcherTest, ListenersMayRemoveThemselvesAndTheirNodeWhileServed) {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this, node](int code, Event*) {
        log.push_back("once:" + std::to_string(code));
        // This may free the node, so it comes last in the callback and nothing touches the
        // captured pointer afterwards.
        node->removeFromParent();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher->addEventListenerWithFixedPriority(keys("after", false), 1);
    frames(1);  // the node now lives only in the scene
    GLView* view = director()->getOpenGLView();
    view->handleKeyPressed(8);
    view->handleKeyPressed(8);
    EXPECT_EQ(log, (std::vector<std::string>{"once:8", "after:8", "after:8"}));
}

// The viewport is the part of the window, in pixels, that the 540 × 960 design fills.
struct WindowCase {
    std::string name;
    Size frame;
    Rect viewport;
    Vec2 pixel;  // where the design point (400, 700) shows
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class InjectedTouchTest : public EventDispatcherTest, public ::testing::WithParamInterface<WindowCase> {};

// Resizes the window first, then sends a touch at the pixel worked out by hand and checks both the
// design point it becomes and the node it hits.
TEST_P(InjectedTouchTest, PixelLandsOnTheNodeAtTheMatchingDesignPoint) {
    const WindowCase& c = GetParam();
    GLView* view = director()->getOpenGLView();
    view->setFrameSize(c.frame.width, c.frame.height);
    const Rect& viewport = view->getViewport();
    EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3);
    EXPECT_EQ(view->getVisibleSize(), Size(540, 960));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);

    Node* target = pad("target", scene, 0, Vec2(400, 700));
    // Shrunk from 100 to 4 points, so a conversion that is off by more than about 2 points misses
    // the target.
    target->setContentSize(Size(4, 4));
    Vec2 landed;
    auto* spy = EventListenerTouchOneByOne::create();
    spy->onTouchBegan = [&](Touch* touch, Event*) {
        landed = touch->getLocation();
        EXPECT_EQ(touch->getLocationInView(), c.pixel);
        // Declining leaves the touch free to go on to the target, which is served after this
        // listener.
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(spy, -1);
    view->handleTouchBegin(1, c.pixel.x, c.pixel.y);
    view->handleTouchEnd(1, c.pixel.x, c.pixel.y);
    EXPECT_NEAR(landed.x, 400, 1e-2);
    EXPECT_NEAR(landed.y, 700, 1e-2);
    EXPECT_EQ(log, (std::vector<std::string>{"target:began", "target:ended"}));
    // This pixel lies in the left bar of the letterboxed case, so the round trip is checked
    // outside the viewport too.
    Vec2 back = view->pointToPixel(view->pixelToPoint(Vec2(12.5f, 33)));
    EXPECT_NEAR(back.x, 12.5f, 1e-3);
    EXPECT_NEAR(back.y, 33, 1e-3);
}

// For the point (400, 700) the distance from the top is 960 - 700 = 260, so the double window
// shows it at (800, 520). In the square window the scale is 1.041667, which gives x = 218.75 +
// 416.667 = 635.417 and y = 270.833.
INSTANTIATE_TEST_SUITE_P(
    Events, InjectedTouchTest,
    ::testing::Values(
        WindowCase{"DesignSize", {540, 960}, {0, 0, 540, 960}, {400, 260}},
        WindowCase{"DoubleSize", {1080, 1920}, {0, 0, 1080, 1920}, {800, 520}},
        // Scale 1000/960: bars of 218.75 pixels left and right.
        WindowCase{"SquareLetterboxed", {1000, 1000}, {218.75f, 0, 562.5f, 1000}, {635.41667f, 270.83333f}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ke
