/*
 * Checks the value an action has given its property at chosen moments, not only at its end. Each
 * `TimingCase` prepares a node, makes an action, and names a reader that turns the property into a
 * list of floats, so that one test body can compare positions, scales, rotations, opacities and
 * colours alike. The test advances the director from sample to sample and compares component by
 * component. Samples must be in rising order of time, and the last must lie at the action's
 * duration, as the test ends by checking that nothing is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Node.h"
#include "engine/support/DirectorFixture.h"

namespace ke {
namespace {

using Reading = std::vector<float>;

Reading position(Node* node) {
    return {node->getPositionX(), node->getPositionY()};
}
Reading scale(Node* node) {
    return {node->getScaleX(), node->getScaleY()};
}
Reading rotation(Node* node) {
    return {node->getRotation()};
}
Reading opacity(Node* node) {
    return {static_cast<float>(node->getOpacity())};
}
Reading color(Node* node) {
    const Color3B& c = node->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// What the reader must return `time` seconds after the action was started, counted from the start
// and not from the previous sample.
struct Sample {
    float time;
    Reading expected;
};

struct TimingCase {
    std::string name;
    // Runs before the action is started, so relative actions and those that begin from the current
    // value find a known start. Cases that leave it empty rely on a new node's defaults: no
    // rotation, full opacity and white.
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<Reading(Node*)> read;
    std::vector<Sample> samples;
};

void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

void at(Node* node, float x, float y) {
    node->setPosition(x, y);
}

const std::vector<TimingCase>& timingCases() {
    // Halfway values that fall between two bytes show the rounding: `FadeOut` at a quarter is
    // 191.25 and reads 191, `FadeIn` at half is 127.5 and reads 128, and the green of `TintTo` is
    // 191.5 and reads 192. `RotateTo` 270 from 0 goes 90 degrees the other way, so it passes -45
    // and ends at -90. `ScaleBy` multiplies: 1.5 by 2 ends at 3 and is 2.25 halfway.
    static const std::vector<TimingCase> cases = {
        {"MoveTo",
         [](Node* n) { at(n, 0, 0); },
         [] { return MoveTo::create(2, Vec2(100, 50)); },
         position,
         {{0.5f, {25, 12.5f}}, {1, {50, 25}}, {2, {100, 50}}}},
        {"MoveBy",
         [](Node* n) { at(n, 5, 5); },
         [] { return MoveBy::create(1, Vec2(10, -20)); },
         position,
         {{0.25f, {7.5f, 0}}, {1, {15, -15}}}},
        {"ScaleTo",
         [](Node* n) { n->setScale(1); },
         [] { return ScaleTo::create(1, 3); },
         scale,
         {{0.5f, {2, 2}}, {1, {3, 3}}}},
        {"ScaleBy",
         [](Node* n) { n->setScale(1.5f, 1); },
         [] { return ScaleBy::create(1, 2); },
         scale,
         {{0.5f, {2.25f, 1.5f}}, {1, {3, 2}}}},
        {"RotateToTakesTheShortWay",
         [](Node*) {},
         [] { return RotateTo::create(1, 270); },
         rotation,
         {{0.5f, {-45}}, {1, {-90}}}},
        {"RotateBy",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateBy::create(2, 90); },
         rotation,
         {{1, {55}}, {2, {100}}}},
        {"FadeTo", [](Node*) {}, [] { return FadeTo::create(1, 55); }, opacity, {{0.5f, {155}}, {1, {55}}}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1); }, opacity, {{0.25f, {191}}, {1, {0}}}},
        {"FadeIn",
         [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(2); },
         opacity,
         {{1, {128}}, {2, {255}}}},
        {"TintTo",
         [](Node*) {},
         [] { return TintTo::create(1, 0, 128, 255); },
         color,
         {{0.5f, {128, 192, 255}}, {1, {0, 128, 255}}}},
        // Control points (0,100) and (100,100) to (100,0): halfway is (50, 75).
        {"BezierBy",
         [](Node* n) { at(n, 10, 10); },
         [] {
             // The end point comes first in the list, then the two control points, all as offsets
             // from the start. The curve's (50, 75) at half time is therefore read as (60, 85)
             // from a start at (10, 10).
             return BezierBy::create(1, {Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         position,
         {{0.5f, {60, 85}}, {1, {110, 10}}}},
        {"BezierTo",
         [](Node* n) { at(n, 0, 0); },
         [] {
             // The same numbers taken as positions. From (0, 0) the path is the same curve without
             // the shift, since 3/8 of each control point plus 1/8 of the end is (50, 75).
             return BezierTo::create(1, {Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         position,
         {{0.5f, {50, 75}}, {1, {100, 0}}}},
    };
    return cases;
}

class ActionTimingTest : public test::DirectorFixture, public ::testing::WithParamInterface<TimingCase> {};

// Stepped by the action manager at 1/60 s, so the samples are what the game would see.
TEST_P(ActionTimingTest, PropertyAtSampleTimes) {
    const TimingCase& c = GetParam();
    Node* node = Node::create();
    scene->addChild(node);
    c.prepare(node);
    node->runAction(c.make());
    int done = 0;
    for (const Sample& sample : c.samples) {
        // Rounds to the nearest frame, because a float product just under a whole number would
        // otherwise be cut to the frame before. 0.25 s gives 15.5 and so frame 15.
        int frame = static_cast<int>(sample.time * 60 + 0.5f);
        // `frames` steps on from where the node is now, so only the difference to the last sample
        // is run: for samples at 0.5 and 2 s, 30 frames and then 90.
        frames(frame - done);
        done = frame;
        Reading actual = c.read(node);
        // Must stop the test here, as the loop below indexes `expected` by the size of `actual`.
        ASSERT_EQ(actual.size(), sample.expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], sample.expected[i], 1e-3) << "at " << sample.time << " s, component " << i;
        }
    }
    // An action that has reached its last value must also have been taken off the node by that
    // same frame.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after its duration";
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTimingTest, ::testing::ValuesIn(timingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ke
