/*
 * Tests ShakeAction on a node parked at (100, 200). The jitter has to stay inside a bound that
 * grows with time, and the node has to stand exactly at its start again once the shake has run
 * out, was stopped early or came from a clone.
 */
#include "game/units/ShakeAction.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/support/SceneTest.h"

namespace {

class ShakeActionTest : public SceneTest {
  protected:
    ke::Node* shakenNode() {
        ke::Node* node = ke::Node::create();
        node->setPosition(100, 200);
        scene()->addChild(node);
        return node;
    }
};

TEST_F(ShakeActionTest, JitterGrowsWithinTheStrengthAndTheNodeEndsWhereItStarted) {
    srand48(7);
    ke::Node* node = shakenNode();
    node->runAction(ShakeAction::createWithStrength(0.5f, 10.0f, 4.0f));
    bool moved = false;
    // The 0.5 s shake spans 30 frames, so frame 29 is the last one checked while it still runs. At
    // frame 15 t is 0.5 and the offsets may reach 5 and 2.
    for (int frame = 1; frame <= 29; ++frame) {
        this->frame();
        const float t = frame / 30.0f;
        const ke::Vec2 offset = node->getPosition() - ke::Vec2(100, 200);
        EXPECT_LE(std::fabs(offset.x), 10.0f * t + 1e-3f) << "frame " << frame;
        EXPECT_LE(std::fabs(offset.y), 4.0f * t + 1e-3f) << "frame " << frame;
        moved = moved || offset.x != 0.0f || offset.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    advance(0.1f);
    EXPECT_EQ(node->getPosition(), ke::Vec2(100, 200));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ShakeActionTest, StoppedEarlyTheNodeIsPutBack) {
    ke::Node* node = shakenNode();
    ke::Action* shake = node->runAction(ShakeAction::create(2.0f, 30.0f));
    advance(1.0f);
    // Half of the 2 s is still to run, so it is the stop that has to put the node back.
    node->stopAction(shake);
    EXPECT_EQ(node->getPosition(), ke::Vec2(100, 200));
}

TEST_F(ShakeActionTest, CopiesShakeTheSameWay) {
    ShakeAction* shake = ShakeAction::create(0.3f, 5.0f);
    ShakeAction* copy = shake->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.3f);
    ke::Node* node = shakenNode();
    node->runAction(copy);
    advance(0.4f);
    EXPECT_EQ(node->getPosition(), ke::Vec2(100, 200));
}

}  // namespace
