/*
 * Runs actions on a node in a live scene, frame by frame, and checks when they end and where they
 * leave the node. The parameterized part feeds each `EndingCase` to one test that looks on the
 * frame before the expected end and on the end itself; the other tests cover endless loops, speed
 * changes, tags, stopping, zero durations and removed nodes. `frames(n)` from the fixture steps
 * the director, and one step is 1/60 s, so 60 frames are one second of action time. A started
 * action does nothing until `frames` is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/scene/Node.h"
#include "engine/support/DirectorFixture.h"

namespace ke {
namespace {

// One chain of actions with the frame on which it must end and the x it must reach from a start at
// 0.
struct EndingCase {
    std::string name;
    // A factory and not a ready action: the cases are listed when gtest registers its tests,
    // before a fixture exists, and each test needs an action of its own.
    std::function<FiniteTimeAction*()> make;
    int framesToFinish;  // at 60 frames a second
    float finalX;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `EndingCase`. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

// Durations chosen so that the float sums of 1/60 s steps fall on either side of the ends; a chain
// that loses or gains surplus time ends a frame early or late, or off its mark.
std::vector<EndingCase> endingCases() {
    // `framesToFinish` is the total duration times 60 and `finalX` the sum of the moves. For the
    // last case 400 runs of 0.35 s make 140 s, or 8400 frames, and 400 steps of 1.
    return {
        {"SequenceOfThirds",
         [] {
             return Sequence::create(MoveBy::create(1.0f / 3, Vec2(10, 0)),
                                     MoveBy::create(1.0f / 3, Vec2(10, 0)),
                                     MoveBy::create(1.0f / 3, Vec2(10, 0)));
         },
         60, 30},
        {"SequenceWithOddLengths",
         [] {
             // 0.07 + 0.11 + 0.32 is 0.5 s, hence 30 frames, and 7 + 32 gives 39. The inner ends,
             // at 4.2 and 10.8 frames, both fall inside a frame, so each action must pass its
             // surplus on to the next.
             return Sequence::create(MoveBy::create(0.07f, Vec2(7, 0)), DelayTime::create(0.11f),
                                     MoveBy::create(0.32f, Vec2(32, 0)));
         },
         30, 39},
        {"SpawnLastsAsLongAsItsLongest",
         [] { return Spawn::create(MoveBy::create(1, Vec2(60, 0)), RotateBy::create(0.5f, 90)); }, 60, 60},
        {"RepeatOfASequenceOverTenThousandFrames",
         [] {
             // Each run lasts 0.2 s and gains 1 - 0.5 = 0.5, so 500 runs take 100 s, or 6000
             // frames, and end at 250. A small error per run would add up to a visible one here.
             return Repeat::create(
                 Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), MoveBy::create(0.1f, Vec2(-0.5f, 0))),
                 500);
         },
         6000, 250},
        {"RepeatOfAnOddLength", [] { return Repeat::create(MoveBy::create(0.35f, Vec2(1, 0)), 400); }, 8400,
         400},
    };
}

class ActionEndingTest : public test::DirectorFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ActionEndingTest, EndsOnItsFrameWithoutDrift) {
    const EndingCase& c = GetParam();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(c.make());
    // Stops one frame short, so the two checks around the last frame pin the end to exactly that
    // frame.
    frames(c.framesToFinish - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "ended late";
    EXPECT_NEAR(node->getPositionX(), c.finalX, 1e-3);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, ActionEndingTest, ::testing::ValuesIn(endingCases()),
                         [](const auto& info) { return info.param.name; });

using ActionTest = test::DirectorFixture;

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmOverTenThousandFrames) {
    // Periods that are no whole number of frames, so every loop ends inside a frame and its surplus
    // must carry into the next run.
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // A loop lasts 0.11 s, or 6.6 frames, with the tick in its middle. Were the surplus dropped,
    // each loop would take 7 whole frames and the count would fall well short.
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.055f), CallFunc::create([&] { ++ticks; }), DelayTime::create(0.055f))));
    Node* swing = Node::create();
    scene->addChild(swing);
    swing->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.37f, Vec2(37, 0)), MoveBy::create(0.37f, Vec2(-37, 0)))));
    frames(10000);
    // 10,000 frames are 166.667 s: ticks at 0.055, 0.165, ... → 1515 of them.
    EXPECT_EQ(ticks, 1515);
    // 225 periods of 0.74 s, then 0.1667 s into the way out.
    EXPECT_NEAR(swing->getPositionX(), 37 * (10000.0 / 60 - 225 * 0.74) / 0.37, 0.01);
}

TEST_F(ActionTest, SpeedChangedWhileRunning) {
    Node* node = Node::create();
    scene->addChild(node);
    // `speed` is kept to change the rate later; it may be used only while the action is still
    // running on the node.
    auto* speed = Speed::create(MoveBy::create(2, Vec2(120, 0)), 1);
    node->runAction(speed);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    // At double speed 15 frames cover 0.5 s of the move, from 60 to 90. The last 0.5 s at half
    // speed then takes 60 frames, so the action ends on the last of them.
    speed->setSpeed(2);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    speed->setSpeed(0.5f);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopOneAction) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* slide = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    slide->setTag(7);
    Action* turn = node->runAction(RotateBy::create(1, 60));
    turn->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), slide);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    frames(30);
    // Stopped halfway, so x stays at 30 while the turn, under its own tag, runs on to its full 60
    // degrees.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);
}

TEST_F(ActionTest, StopFreezesAndMayComeFromInsideTheAction) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    bool afterStop = false;
    // The callback removes the very sequence that is calling it, while actions are being stepped.
    // The next callback has no delay before it and would run in the same frame if the sequence
    // went on after the stop. The move has already taken its thirtieth step by then, hence x is
    // 30.
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { afterStop = true; })));
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_FALSE(afterStop);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationCompletesInTheFrameItStarts) {
    Node* node = Node::create();
    scene->addChild(node);
    bool called = false;
    node->runAction(Sequence::create(MoveTo::create(0, Vec2(40, 40)), DelayTime::create(0),
                                     CallFunc::create([&] { called = true; })));
    // Started second, so it adds its three steps of 1 after the `MoveTo` has set (40, 40), giving
    // y = 43. The other way round, the absolute move would wipe them out.
    node->runAction(Repeat::create(MoveBy::create(0, Vec2(0, 1)), 3));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(40, 43));
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfARemovedNodeDoNotKeepRunning) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Removal from the parent drops the scene's reference. This one keeps the node alive for the
    // checks below and is given back by the `release` at the end.
    node->retain();
    node->removeFromParent();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

}  // namespace
}  // namespace ke
