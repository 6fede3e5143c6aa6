/*
 * Checks the tutorial overlay from outside: where a step puts its hole, ring or frame, finger,
 * panel and texts, and which touches and keys it lets through to the screen below. A table of
 * expected values drives the layout test, while the input tests put a recording control under the
 * overlay and send touches and keys through the GL view. Most tests open the overlay with show(),
 * which adds it to the test scene and runs a frame before anything is read. The guide step lives
 * in the shared DataInit, so it is set back to the beginning before a test and again before a
 * table row. What the control records stays in the fixture and has to be cleared between cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/GLView.h"
#include "engine/core/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/navigation/KeyCodes.h"
#include "game/support/SceneTest.h"
#include "game/tutorial/GuideLayer.h"

namespace {

// The default view shows the whole design area: L 0, R 540, B 0, T 960, centre (270, 480).
constexpr float R = 540, T = 960, cx = 270, cy = 480;

// One row of the layout table: the entry that opens a step and what the overlay must look like
// afterwards. Positions are in design coordinates.
struct StepCase {
    const char* name;
    GuideLayer::Entry entry;
    int step;  // -1: the entry leaves the step as it was
    // True expects the square frame with the rectangular stencil, false the round ring with the
    // circular one.
    bool square;
    // Position of the ring or frame itself. The circular stencil shares it, while the rectangular
    // stencil sits at a fixed offset from it.
    ke::Vec2 hole;
    // For a square step this is compared only while the finger runs its pulse, because a swipe
    // step moves the finger away from it.
    ke::Vec2 finger;
    // The values are those the key test below exercises: 1 swallows back but passes arrows and OK,
    // 2 passes back, 3 turns OK into a press of the highlight, and 7 does the same with down.
    int keyMode;
    // Text numbers for ReadJson::parseStr, in the order in which the labels appear among the
    // overlay's children.
    std::vector<int> texts;
    // Middle of the text panel, not its lower edge. The second fire bar, for example, expects cy -
    // 50 = 430.
    float tipsBgY;
};

// Positions are written relative to the edges and the centre, so the wood bar's {R - 90, cy + 238}
// is (450, 718). The rows don't depend on their order, because the test resets the guide step
// before each one.
const std::vector<StepCase>& stepCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the loop that walks it.
    static const std::vector<StepCase> cases = {
        {"wood item", &GuideLayer::toGuideTipesWooditem, 1, false, {45, 45}, {70, 20}, 1, {2}, cy},
        {"wood bar",
         &GuideLayer::toGuideTipesWooddefensive,
         2,
         true,
         {R - 90, cy + 238},
         {R - 90, cy + 220},
         1,
         {12, 4},
         cy},
        {"fire item", &GuideLayer::toGuideTipesFireitem, 3, false, {45, 125}, {70, 100}, 1, {5}, cy},
        {"fire bar",
         &GuideLayer::toGuideTipesFiredefensive,
         4,
         true,
         {R - 270, cy + 238},
         {R - 270, cy + 220},
         1,
         {3, 6},
         cy},
        {"tap the fire bar",
         &GuideLayer::toGuideTipesUpgradeFiredefensive,
         5,
         true,
         {R - 270, cy + 238},
         {R - 270, cy + 215},
         1,
         {7},
         cy},
        {"upgrade",
         &GuideLayer::toGuideTipesShowUpgradeFiredefensive,
         6,
         false,
         {R - 312, cy + 183},
         {R - 287, cy + 158},
         3,
         {8, 9},
         cy},
        {"second fire bar",
         &GuideLayer::toGuideTipesFiredefensive2,
         8,
         true,
         {R - 270, cy + 58},
         {R - 270, cy + 40},
         1,
         {3, 10},
         cy - 50},
        {"ice item", &GuideLayer::toGuideTipesIceitem, -1, false, {125, 45}, {150, 20}, 1, {11}, cy},
        {"ice bar",
         &GuideLayer::toGuideTipesIcedefensive,
         10,
         true,
         {R - 270, cy + 148},
         {R - 270, cy + 130},
         1,
         {13, 14},
         cy},
        {"tap the wood bar",
         &GuideLayer::toGuideTipesWooditem2,
         11,
         true,
         {R - 270, cy + 238},
         {R - 270, cy + 215},
         1,
         {65},
         cy},
        {"ice on wood",
         &GuideLayer::toGuideTipesWooddefensive2,
         12,
         false,
         {R - 237, cy + 363},
         {R - 212, cy + 338},
         3,
         {66, 67},
         cy},
        {"bomb", &GuideLayer::toGuideTipesBomb, 14, false, {R - 45, 125}, {R - 20, 100}, 1, {15}, cy},
        {"task", &GuideLayer::toGuideTipesTask, 15, false, {R - 45, 45}, {R - 20, 20}, 1, {54}, cy},
        {"task continue",
         &GuideLayer::toGuideTipesTaskContinue,
         17,
         false,
         {cx - 135, cy - 195},
         {cx - 110, cy - 215},
         1,
         {55},
         cy},
        {"potion", &GuideLayer::toGuideTipesYaoshui, 18, false, {cx, 45}, {cx + 20, 25}, 1, {56}, cy},
        {"select",
         &GuideLayer::toGuideTipesSelect,
         22,
         false,
         {R - 88, T - 153},
         {R - 68, T - 173},
         3,
         {21},
         cy},
        {"to strengthen",
         &GuideLayer::toGuideTipesToStrength,
         23,
         false,
         {cx + 120, cy + 140},
         {cx + 140, cy + 120},
         3,
         {47},
         cy},
        {"more items",
         &GuideLayer::toGuideTipesMoreItem,
         24,
         false,
         {cx + 120, cy - 140},
         {cx + 140, cy - 160},
         1,
         {60},
         cy + 110},
        {"item 1",
         &GuideLayer::toGuideTipesSelectItem1,
         25,
         false,
         {cx - 120, cy - 30},
         {cx - 100, cy - 50},
         1,
         {23},
         cy + 110},
        {"item 2",
         &GuideLayer::toGuideTipesSelectItem2,
         26,
         false,
         {cx, cy - 30},
         {cx + 20, cy - 50},
         1,
         {24},
         cy + 110},
        {"item 3",
         &GuideLayer::toGuideTipesSelectItem3,
         27,
         false,
         {cx + 120, cy - 30},
         {cx + 140, cy - 50},
         1,
         {25},
         cy + 110},
        {"item 4",
         &GuideLayer::toGuideTipesSelectItem4,
         28,
         false,
         {cx + 100, cy - 83},
         {cx + 120, cy - 103},
         1,
         {25},
         cy + 50},
        {"enter",
         &GuideLayer::toGuideTipesEnter,
         31,
         false,
         {cx, cy - 235},
         {cx + 20, cy - 255},
         1,
         {26},
         cy + 80},
        {"enter select",
         &GuideLayer::toGuideTipesEnterSelect,
         31,
         false,
         {cx - 140, cy - 270},
         {cx - 120, cy - 285},
         3,
         {27},
         cy + 50},
        {"strengthen crystal",
         &GuideLayer::toGuideTipesStrengthCrystal,
         32,
         false,
         {cx + 30, cy - 290},
         {cx + 50, cy - 310},
         3,
         {48},
         cy},
        {"select energy",
         &GuideLayer::toGuideTipesSelectEnergy,
         33,
         false,
         {40, cy + 150},
         {60, cy + 130},
         7,
         {49},
         cy},
        {"strengthen energy",
         &GuideLayer::toGuideTipesStrengthEnergy,
         34,
         false,
         {cx + 30, cy - 290},
         {cx + 50, cy - 310},
         3,
         {50},
         cy},
        {"strengthen close",
         &GuideLayer::toGuideTipesStrengthClose,
         35,
         false,
         {R - 50, cy + 330},
         {R - 30, cy + 310},
         2,
         {51},
         cy},
        {"shop close",
         &GuideLayer::toGuideTipesShopClose,
         36,
         false,
         {R - 50, cy + 360},
         {R - 30, cy + 340},
         2,
         {61},
         cy},
    };
    return cases;
}

// Looks at direct children only and keeps their order, which lets a caller match label i with text
// i. A label nested inside another child is not found.
std::vector<ke::Label*> labelsOf(ke::Node* node) {
    std::vector<ke::Label*> labels;
    for (ke::Node* child : node->getChildren())
        if (auto* label = dynamic_cast<ke::Label*>(child)) labels.push_back(label);
    return labels;
}

class GuideLayerTest : public SceneTest {
  protected:
    // The base fixture comes first, then the resources that the pictures and texts are read from.
    // Resetting the step keeps one left behind by an earlier test from being taken for one this
    // test recorded.
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        DataInit::sharedData()->setGuideStep(GUIDE_BEGIN);
    }

    // A control under the overlay that counts the touches and keys reaching it.
    ke::Node* addControlBelow() {
        ke::Node* control = ke::Node::create();
        // Order 0 puts the control under the overlay, whose order is 99, so input has to get past
        // the overlay to be recorded here.
        scene()->addChild(control, 0);
        auto* touches = ke::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](ke::Touch* touch, ke::Event*) {
            touchedAt = touch->getLocation();
            // Claiming the touch is what makes the end of it arrive as well; with false, taps
            // would stay 0.
            return true;
        };
        // A tap counts when the touch ends, so it takes a whole press and release to raise the
        // counter.
        touches->onTouchEnded = [this](ke::Touch*, ke::Event*) { ++taps; };
        control->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, control);
        auto* keys = ke::EventListenerKeyboard::create();
        // Recording the release alone gives one entry for a key that gets through, although key()
        // sends a press and a release.
        keys->onKeyReleased = [this](int code, ke::Event*) { keysBelow.push_back(code); };
        control->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, control);
        return control;
    }

    // Takes a pointer to one of GuideLayer's entry methods, so a table row can name the step it
    // opens. The overlay goes straight onto the test scene; a test that needs another parent calls
    // showOn itself.
    GuideLayer* show(GuideLayer::Entry entry) {
        GuideLayer* guide = GuideLayer::showOn(scene(), entry);
        frame();
        return guide;
    }

    // The view expects pixels while the tests think in design coordinates, hence the conversion.
    // Both calls use touch id 1, which makes them the beginning and end of the same touch.
    static void tap(const ke::Vec2& at) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        const ke::Vec2 pixel = view->pointToPixel(at);
        view->handleTouchBegin(1, pixel.x, pixel.y);
        view->handleTouchEnd(1, pixel.x, pixel.y);
    }

    // Press and release follow each other without a frame between them, so a test sees the effect
    // as soon as this returns.
    static void key(int code) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        view->handleKeyPressed(code);
        view->handleKeyReleased(code);
    }

    // Empty means that no touch has reached the control since the last reset.
    std::optional<ke::Vec2> touchedAt;
    int taps = 0;
    std::vector<int> keysBelow;
};

TEST_F(GuideLayerTest, EachStepPlacesItsHoleRingFingerAndTextsAndRecordsItsStep) {
    for (const StepCase& c : stepCases()) {
        SCOPED_TRACE(c.name);
        // Without this reset a step that records nothing could pass on the value of the row
        // before: "enter" and "enter select" both expect 31.
        DataInit::sharedData()->setGuideStep(GUIDE_BEGIN);
        GuideLayer* guide = show(c.entry);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->getTag(), 99);
        EXPECT_EQ(guide->getLocalZOrder(), 99);
        // A row with -1, such as the ice item, must leave the GUIDE_BEGIN set above untouched.
        EXPECT_EQ(DataInit::sharedData()->getGuideStep(), c.step < 0 ? GUIDE_BEGIN : c.step);
        EXPECT_EQ(guide->getKeyMode(), c.keyMode);
        EXPECT_TRUE(guide->getClipper()->isInverted());
        if (c.square) {
            EXPECT_EQ(guide->getClipper()->getStencil(), guide->getRectStencil());
            EXPECT_TRUE(guide->getSquare()->isVisible());
            EXPECT_FALSE(guide->getCircle()->isVisible());
            EXPECT_EQ(guide->getSquare()->getPosition(), c.hole);
            // The rectangular stencil is placed 92 left of and 30 below the frame's position: for
            // the wood bar's frame at (450, 718) that is (358, 688).
            EXPECT_EQ(guide->getRectStencil()->getPosition(), c.hole + ke::Vec2(-92, -30));
        } else {
            EXPECT_EQ(guide->getClipper()->getStencil(), guide->getCircleStencil());
            EXPECT_FALSE(guide->getSquare()->isVisible());
            // The ring's visibility is not checked here, because the closing steps share this
            // branch and hide it.
            EXPECT_EQ(guide->getCircle()->getPosition(), c.hole);
            EXPECT_EQ(guide->getCircleStencil()->getPosition(), c.hole);
            EXPECT_EQ(guide->getFinger()->getPosition(), c.finger);
        }
        // The tap steps keep the finger's pulse over the bar; the swipe steps replace it by the drag.
        if (c.square && guide->getFinger()->getActionByTag(GuideLayer::TAG_PULSE)) {
            EXPECT_EQ(guide->getFinger()->getPosition(), c.finger);
        }
        const std::vector<ke::Label*> labels = labelsOf(guide);
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(labels.size(), c.texts.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->getString(), ReadJson::parseStr(c.texts[i]));
            // The comparison above would also hold for two empty strings, so a text that comes
            // back empty has to be caught separately.
            EXPECT_FALSE(labels[i]->getString().empty()) << "text " << c.texts[i];
            EXPECT_EQ(labels[i]->getPosition().x, 20);
            EXPECT_EQ(labels[i]->getLocalZOrder(), 2);
        }
        // The panel keeps its text on the screen and stays off the control the step points at.
        const ke::Rect panel = guide->getTipsBg()->getBoundingBox();
        EXPECT_EQ(panel.getMidY(), c.tipsBgY);
        EXPECT_GE(panel.getMinX(), 0);
        EXPECT_LE(panel.getMaxX(), R);
        EXPECT_GE(panel.getMinY(), 0);
        EXPECT_LE(panel.getMaxY(), T);
        for (ke::Label* label : labels) {
            EXPECT_GE(label->getBoundingBox().getMinX(), panel.getMinX());
            EXPECT_LE(label->getBoundingBox().getMaxX(), panel.getMaxX());
        }
        const ke::Sprite* hole = c.square ? guide->getSquare() : guide->getCircle();
        // A hidden ring, as in the closing steps, covers nothing the player can see, so the panel
        // may overlap its box.
        if (hole->isVisible()) {
            EXPECT_FALSE(panel.intersectsRect(hole->getBoundingBox())) << panel.getMidY();
        }
        // Takes the overlay away before the next row, so that overlays don't pile up on the scene.
        guide->removeFromParent();
    }
}

TEST_F(GuideLayerTest, TheSwipeFingerDemonstratesTheDragToTheRight) {
    GuideLayer* guide = show(&GuideLayer::toGuideTipesWooddefensive);
    // The wood bar's frame position, (450, 718), from which the finger's path is worked out.
    const ke::Vec2 S(R - 90, cy + 238);
    EXPECT_EQ(guide->getFinger()->getActionByTag(GuideLayer::TAG_PULSE), nullptr);
    EXPECT_FLOAT_EQ(guide->getFinger()->getScale(), 0.8f);
    advance(0.75f);
    // Expects x = 450 - 75 + 90 = 465 at this point of the drag. The tolerance of 3 allows for the
    // frame show() has already run and for time moving in frame steps.
    EXPECT_NEAR(guide->getFinger()->getPositionX(), S.x - 75 + 90, 3);
    // The drag is level: y stays at 718 - 18 = 700, the finger height the table gives for this
    // step.
    EXPECT_FLOAT_EQ(guide->getFinger()->getPositionY(), S.y - 18);
}

TEST_F(GuideLayerTest, OnlyTouchesInsideTheHighlightReachTheControlBelow) {
    addControlBelow();
    GuideLayer* guide = show(&GuideLayer::toGuideTipesWooditem);
    // The box is read from the ring on the screen, so the cases follow the size of its picture.
    const ke::Rect ring = guide->getCircle()->getBoundingBox();
    // The two edge cases enclose the inset of 5: a touch 6 inside the left edge passes, one 3
    // inside it is stopped although it still lies within the ring's box.
    const struct {
        const char* name;
        ke::Vec2 at;
        bool passes;
    } cases[] = {
        {"centre", {45, 45}, true},
        {"just inside the inset", {ring.getMinX() + 6, 45}, true},
        {"inside the box, within 5 of its edge", {ring.getMinX() + 3, 45}, false},
        {"elsewhere", {cx, cy}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A location left over from a case that passed would make the next, blocked touch look as
        // if it had got through.
        touchedAt.reset();
        tap(c.at);
        EXPECT_EQ(touchedAt.has_value(), c.passes);
    }
}

TEST_F(GuideLayerTest, TheNarrowFrameOfTheFireStepsKeepsTheDragOffTheFramesEdges) {
    addControlBelow();
    DataInit::sharedData()->setGuideStep(GUIDE_FIRE_DEFENSIVE);
    GuideLayer* guide = show(&GuideLayer::toGuideTipesFiredefensive);
    const ke::Rect box = guide->getSquare()->getBoundingBox();
    // Each blocked case leaves the allowed area in one direction only, with the other coordinate
    // at the middle that the first case shows to pass. The refusal at 15 below the top edge shows
    // a wider margin there than the 5 that the ring steps use.
    const struct {
        const char* name;
        ke::Vec2 at;
        bool passes;
    } cases[] = {
        {"centre", {box.getMidX(), box.getMidY()}, true},
        {"near the bottom edge", {box.getMidX(), box.getMinY() + 5}, false},
        {"near the top edge", {box.getMidX(), box.getMaxY() - 15}, false},
        {"more than 200 right of the left edge", {box.getMinX() + 205, box.getMidY()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        touchedAt.reset();
        tap(c.at);
        EXPECT_EQ(touchedAt.has_value(), c.passes);
    }
}

TEST_F(GuideLayerTest, TheKeyModeDecidesWhichKeysReachTheScreenAndWhichPressTheHighlight) {
    // The two flags are separate outcomes: a key may go on to the control as a key, may become a
    // tap on the highlight, or may do neither when the overlay swallows it.
    const struct {
        const char* name;
        GuideLayer::Entry entry;
        int code;
        bool reachesBelow;
        bool pressesHighlight;
    } cases[] = {
        {"mode 1: back is swallowed", &GuideLayer::toGuideTipesWooditem, KeyCodes::BACK, false, false},
        {"mode 1: arrows reach the battle", &GuideLayer::toGuideTipesWooditem, KeyCodes::DPAD_UP, true,
         false},
        {"mode 1: OK reaches the battle", &GuideLayer::toGuideTipesWooditem, KeyCodes::DPAD_CENTER, true,
         false},
        {"mode 3: OK presses the highlight", &GuideLayer::toGuideTipesSelect, KeyCodes::ENTER, false, true},
        {"mode 3: back does nothing", &GuideLayer::toGuideTipesSelect, KeyCodes::BACK, false, false},
        {"mode 3: arrows do nothing", &GuideLayer::toGuideTipesSelect, KeyCodes::LEFT, false, false},
        {"mode 7: down presses the highlight", &GuideLayer::toGuideTipesSelectEnergy, KeyCodes::DOWN, false,
         true},
        {"mode 7: OK does nothing", &GuideLayer::toGuideTipesSelectEnergy, KeyCodes::DPAD_CENTER, false,
         false},
        {"mode 2: back reaches the screen", &GuideLayer::toGuideTipesShopClose, KeyCodes::BACK, true, false},
        {"mode 2: OK does nothing", &GuideLayer::toGuideTipesShopClose, KeyCodes::DPAD_CENTER, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ke::Node* control = addControlBelow();
        GuideLayer* guide = show(c.entry);
        // Cleared after the overlay is up, so that what is counted comes from the key sent below.
        keysBelow.clear();
        touchedAt.reset();
        taps = 0;
        key(c.code);
        EXPECT_EQ(!keysBelow.empty(), c.reachesBelow);
        // The overlay's press of the highlight arrives at the control as an ordinary touch.
        // Exactly one is expected, so a key that pressed twice would fail such a row.
        EXPECT_EQ(taps == 1, c.pressesHighlight);
        if (c.pressesHighlight) {
            ASSERT_TRUE(touchedAt.has_value());
            // The tap must land on the ring's own position, which is where the highlighted button
            // lies.
            EXPECT_EQ(*touchedAt, guide->getCircle()->getPosition());
        }
        guide->removeFromParent();
        // Leaving the control in place would let its listeners compete with those of the next
        // row's control for the same input.
        control->removeFromParent();
    }
}

// What the player sees and what the overlay lets through are separate: hiding the ring, finger and
// stencil must not close the area around the button.
TEST_F(GuideLayerTest, TheClosingStepsHideTheRingButStillPassTouchesOnTheCloseButton) {
    addControlBelow();
    GuideLayer* guide = show(&GuideLayer::toGuideTipesStrengthClose);
    EXPECT_FALSE(guide->getCircle()->isVisible());
    EXPECT_FALSE(guide->getFinger()->isVisible());
    EXPECT_FALSE(guide->getCircleStencil()->isVisible());
    // This is the position the table gives for the hidden ring, (490, 810).
    tap({R - 50, cy + 330});
    EXPECT_EQ(taps, 1);
}

TEST_F(GuideLayerTest, TheStepsWithoutAHoleShowOnlyWhatTheyExplain) {
    GuideLayer* noTouch = show(&GuideLayer::toGuideNoTouch);
    EXPECT_EQ(DataInit::sharedData()->getGuideStep(), GUIDE_NO_TOUCH);
    // Opacity runs to 255, so at 10 the mask is almost invisible while the overlay is in place.
    EXPECT_EQ(noTouch->getMask()->getOpacity(), 10);
    EXPECT_FALSE(noTouch->getTipsBg()->isVisible());
    EXPECT_TRUE(labelsOf(noTouch).empty());
    noTouch->removeFromParent();

    GuideLayer* list = show(&GuideLayer::toGuideTipesTaskList);
    EXPECT_EQ(DataInit::sharedData()->getGuideStep(), GUIDE_TASK_LIST);
    const auto listLabels = labelsOf(list);
    // The count is asserted before the labels are read by index, here and for the power step.
    ASSERT_EQ(listLabels.size(), 2u);
    EXPECT_FLOAT_EQ(listLabels[0]->getScale(), 0.9f);
    EXPECT_EQ(listLabels[1]->getPosition(), ke::Vec2(20, cy + 278));
    list->removeFromParent();

    GuideLayer* power = show(&GuideLayer::toGuideTipesPower);
    EXPECT_EQ(DataInit::sharedData()->getGuideStep(), GUIDE_POWER);
    const auto powerLabels = labelsOf(power);
    ASSERT_EQ(powerLabels.size(), 3u);
    EXPECT_EQ(powerLabels[2]->getPosition(), ke::Vec2(cx - 180, T - 224));
    // Counts direct children: five parts of the overlay itself, two pictures added by this step
    // and three texts, 10 in all. Whatever hangs inside the clipper is not part of the sum.
    EXPECT_EQ(power->getChildrenCount(), 5u + 2u + 3u)
        << "clipper, ring, frame, finger, panel; arrow, panel; texts";
    power->removeFromParent();

    // The stone's banner stands over the right-hand counter; its panel is pulled back onto the screen.
    GuideLayer* stone = show(&GuideLayer::toGuideTipesStone);
    for (ke::Node* child : stone->getChildren()) {
        auto* picture = dynamic_cast<ke::Sprite*>(child);
        // Parts that are not sprites or are hidden are skipped, as the player can't see a hidden
        // one reach past the edge.
        if (!picture || !picture->isVisible()) continue;
        EXPECT_GE(picture->getBoundingBox().getMinX(), 0);
        EXPECT_LE(picture->getBoundingBox().getMaxX(), R);
    }
}

TEST_F(GuideLayerTest, TheOpeningStepRemovesItselfAfterTwoSecondsAndResumesTheSceneUnderIt) {
    // The overlay gets a parent of its own, and the paused node is a sibling of that parent. Its
    // ticking again therefore shows that the resume reaches beyond the overlay's own branch.
    ke::Node* host = ke::Node::create();
    scene()->addChild(host);
    ke::Node* frozen = ke::Node::create();
    scene()->addChild(frozen);
    int ticks = 0;
    frozen->schedule([&ticks](float) { ++ticks; }, "tick");
    frame();
    // Paused by hand to stand for a scene frozen under the overlay.
    frozen->pause();
    GuideLayer* guide = GuideLayer::showOn(host, &GuideLayer::toGuideTipesStart);
    EXPECT_FALSE(guide->getCircle()->isVisible());
    ASSERT_EQ(labelsOf(guide).size(), 1u);
    advance(1.9f);
    // Looked up by tag instead of through the guide pointer, which may no longer be valid once the
    // overlay has removed itself.
    EXPECT_NE(host->getChildByTag(99), nullptr);
    // Taken at 1.9 s, while the overlay is still up, as the mark the count has to pass later.
    const int frozenTicks = ticks;
    // Brings the total to 2.1 s, so the two checks enclose the two-second limit.
    advance(0.2f);
    EXPECT_EQ(host->getChildByTag(99), nullptr);
    // Gives the resumed node a little time to tick after the overlay has gone.
    advance(0.1f);
    EXPECT_GT(ticks, frozenTicks) << "the scene under the overlay runs again";
}

}  // namespace
