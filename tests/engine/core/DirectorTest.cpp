/*
 * Steps the director frame by frame and checks what a frame does and in which order: queued work,
 * timers, actions, drawing and the final teardown. The fixture supplies the running scene, the
 * renderer `shown` and `frames`, which can also be given a frame time other than 1/60 s. Several
 * tests change the director's own state, such as its renderer, time scale or animation, and look
 * at its effect on a node in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/support/DirectorFixture.h"

namespace ke {
namespace {

using DirectorTest = test::DirectorFixture;

// Counts its draws and keeps where the last one put it.
class DrawProbe : public Node {
  public:
    static DrawProbe* create() {
        auto* probe = new DrawProbe();
        probe->autorelease();
        return probe;
    }
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        ++draws;
        // The node's own origin in world coordinates, so it includes the movement of its parents.
        drawnAt = nodeToWorld.apply(Vec2::ZERO);
    }
    int draws = 0;
    Vec2 drawnAt;
};

TEST_F(DirectorTest, FramesNobodySeesAreNotDrawnAndTheNextShownFrameDrawsWhatMovedMeanwhile) {
    Node* parent = Node::create();
    DrawProbe* probe = DrawProbe::create();
    probe->setPosition(5, 0);
    parent->addChild(probe);
    scene->addChild(parent);
    frames(1);
    ASSERT_EQ(probe->draws, 1);
    NullRenderer unseen;
    // The director now points at a local object, so `shown` has to be set again before `unseen`
    // goes out of scope.
    director()->setRenderer(&unseen);
    parent->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    // The move ends after 30 of these frames. The parent's 30 plus the probe's own 5 give the 35
    // seen at the next draw.
    frames(60);
    EXPECT_EQ(probe->draws, 1);
    director()->setRenderer(&shown);
    frames(1);
    EXPECT_EQ(probe->draws, 2);
    EXPECT_NEAR(probe->drawnAt.x, 35, 1e-3);
}

TEST_F(DirectorTest, QueuedWorkRunsBeforeTheFramesTimers) {
    std::vector<std::string> order;
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { order.push_back("timer"); }, "tick");
    // Queued from another thread, which is joined before the frame runs, so the work is certain to
    // be waiting when the frame begins.
    std::thread([&] {
        director()->getScheduler()->performInMainThread([&] { order.push_back("queued"); });
    }).join();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer"}));
}

TEST_F(DirectorTest, TimeScaleSpeedsUpActionsAndTimers) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    director()->getScheduler()->setTimeScale(2);
    // 30 frames at double time are one second: the move completes and the 0.1 s timer fires ten
    // times.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTheGameButStillDeliversQueuedWork) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    bool delivered = false;
    // While stopped, frames neither move actions nor raise the frame total; only queued work still
    // runs. After the restart x is 30 and not 60, so the halted time is not caught up.
    director()->stopAnimation();
    director()->getScheduler()->performInMainThread([&] { delivered = true; });
    uint64_t before = director()->getTotalFrames();
    frames(30);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(director()->getTotalFrames(), before);
    director()->startAnimation();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(DirectorTest, EndTearsTheScenesDownOnTheNextFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // `end` only asks for the end; the teardown waits for the next frame and comes before that
    // frame's timers, so the tick never runs.
    director()->end();
    EXPECT_FALSE(director()->isEnded());
    frames(3);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(ticks, 0);
}

TEST_F(DirectorTest, NegativeFrameTimeCountsAsNone) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Taken as zero time: the move neither runs backwards nor ends, and it stays on the node.
    frames(3, -0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace ke
