/*
 * Pins down the order in which nodes enter, exit, draw and die, and how timers, actions,
 * transforms and colours behave along the tree. Probe nodes append to one shared log, and tests
 * compare the whole log after changing the tree or the scene and stepping frames. Draws land in
 * the same log, so it is cleared before the step under test. A frame lasts 1/60 s, which is why
 * durations appear as frame counts. The transform checks run from a table of cases with a fixture
 * of their own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/support/DirectorFixture.h"

namespace ke {
namespace {

using Log = std::vector<std::string>;

// Writes its life-cycle calls and draws into a shared log.
class Probe : public Node {
  public:
    // The new probe belongs to the autorelease pool alone. Unless a parent or a retain takes it,
    // it dies at the end of the frame.
    static Probe* create(const std::string& name, Log* log) {
        auto* probe = new Probe(name, log);
        probe->autorelease();
        return probe;
    }
    ~Probe() override { _log->push_back(_label + ":destroyed"); }
    // Each override logs before it calls the base method, because the base passes the call on to
    // the children. Logging afterwards would put children ahead of their parent.
    void onEnter() override {
        _log->push_back(_label + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(_label + ":enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(_label + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(_label + ":exit");
        Node::onExit();
    }
    // Draws log the bare label, without the colon suffix that marks life-cycle calls.
    void draw(Renderer&, const AffineTransform&) override { _log->push_back(_label); }

  private:
    Probe(std::string label, Log* log) : _label(std::move(label)), _log(log) {}
    std::string _label;
    Log* _log;
};

// A scene with a single probe as its child. The scene logs nothing itself, so the probe's entries
// show when the scene enters, exits, draws and dies.
class ProbeScene : public Scene {
  public:
    static ProbeScene* create(const std::string& name, Log* log) {
        auto* scene = new ProbeScene();
        scene->init();
        scene->addChild(Probe::create(name, log));
        scene->autorelease();
        return scene;
    }
};

// The log outlives every probe: probes still in the tree die in the fixture's tear-down.
class NodeTest : public test::DirectorFixture {
  protected:
    Log log;
};

// Joins the children's names in stored order, so that one string shows how they are sorted.
std::string names(const Node* parent) {
    std::string out;
    for (const Node* child : parent->getChildren()) out += child->getName();
    return out;
}

TEST_F(NodeTest, EqualZKeepsInsertionOrderAndNegativeZDrawsBehindTheParent) {
    Probe* parent = Probe::create("P", &log);
    struct Child {
        const char* name;
        int z;
    };
    // Sorted by z, with ties in insertion order: b and e at -1, then a, c and f at 0, then d at 2.
    for (Child c : {Child{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}}) {
        parent->addChild(Probe::create(c.name, &log), c.z, c.name);
    }
    EXPECT_EQ(names(parent), "beacfd");
    // Reordering to the same z still moves a child to the end of its group, so "a" now comes after
    // "f". In the same way "d" lands behind "b" and "e" at -1, and all three draw before the
    // parent.
    parent->reorderChild(parent->getChildByName("a"), 0);
    parent->getChildByName("d")->setLocalZOrder(-1);
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(log, (Log{"b", "e", "d", "P", "c", "f", "a"}));
}

TEST_F(NodeTest, EnterAndExitOrderOnAddAndRemove) {
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("c", &log));
    // The whole subtree gets onEnter before any node hears that the transition has finished, with
    // the parent first in both passes.
    scene->addChild(parent);
    EXPECT_EQ(log, (Log{"p:enter", "c:enter", "p:enterDone", "c:enterDone"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    // The probes were created in this frame, so the autorelease pool still holds them. The frame
    // has to end before they can be destroyed.
    frames(1);
    EXPECT_EQ(log, (Log{"p:exitStart", "c:exitStart", "p:exit", "c:exit", "p:destroyed", "c:destroyed"}));
}

TEST_F(NodeTest, ReplaceSceneExitsTheOldBeforeEnteringTheNew) {
    director()->replaceScene(ProbeScene::create("a", &log));
    frames(1);
    log.clear();
    director()->replaceScene(ProbeScene::create("b", &log));
    EXPECT_TRUE(log.empty()) << "a scene change waits for the frame";
    // Without a transition the old scene is destroyed before the new one enters, so the new scene
    // can't rely on the old one in onEnter. Its first draw falls in the same frame.
    frames(1);
    EXPECT_EQ(log, (Log{"a:exitStart", "a:exit", "a:destroyed", "b:enter", "b:enterDone", "b"}));
}

TEST_F(NodeTest, TransitionSpreadsTheLifeCycleOverItsDuration) {
    director()->replaceScene(ProbeScene::create("a", &log));
    frames(1);
    log.clear();
    Scene* next = ProbeScene::create("b", &log);
    // During a transition both scenes are alive and drawn, the old one first. The running scene is
    // the TransitionScene itself, and only the old scene's exitStart and the new one's enter have
    // happened so far.
    director()->replaceScene(TransitionScene::create(0.5f, next));
    frames(1);
    EXPECT_EQ(log, (Log{"a:exitStart", "b:enter", "a", "b"}));
    log.clear();
    // With the frame above this makes 30 frames, the full 0.5 s, yet the switch comes one frame
    // later. That last frame holds the old scene's exit and the new one's enterDone.
    frames(29);
    EXPECT_NE(director()->getRunningScene(), next);
    log.clear();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(log, (Log{"a:exit", "b:enterDone", "a:destroyed", "b"}));
}

TEST_F(NodeTest, PushAndPopKeepTheSceneBeneathAlive) {
    director()->replaceScene(ProbeScene::create("a", &log));
    frames(1);
    director()->pushScene(ProbeScene::create("b", &log));
    frames(1);
    log.clear();
    // No "a:destroyed" appears: the scene beneath is kept and enters a second time. Set-up done in
    // onEnter therefore has to cope with running more than once for the same scene.
    director()->popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"b:exitStart", "b:exit", "b:destroyed", "a:enter", "a:enterDone", "a"}));
}

TEST_F(NodeTest, PauseIsPerNodeAndAChildAddedUnderAPausedParentRuns) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    int parentTicks = 0, childTicks = 0, lateTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    parent->runAction(MoveBy::create(1, Vec2(60, 0)));
    child->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Pausing reaches only this node's own timers and actions, and the child below it keeps
    // running. To stop a whole subtree, each node has to be paused.
    parent->pause();
    Node* late = Node::create();
    late->schedule([&](float) { ++lateTicks; }, "tick");
    parent->addChild(late);
    frames(30);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_EQ(childTicks, 30);
    // Half of the one-second action has passed, so 30 of its 60 units are covered.
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);
    EXPECT_EQ(lateTicks, 30);
    // The paused time is not made up: after 30 more frames the parent stands at 30, where the
    // child was after its first 30.
    parent->resume();
    frames(30);
    EXPECT_EQ(parentTicks, 30);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, TimersOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    // Nothing else owns the node while it is outside the scene, so without this reference the
    // first frame would free it.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(5);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    frames(5);
    EXPECT_EQ(ticks, 5);
    // Removal without cleanup keeps the timer registered but idle, so the count stays at 5 while
    // isScheduled is still true.
    node->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->release();
}

TEST_F(NodeTest, AutoreleasedObjectsNobodyKeptAreFreedAfterTheFrame) {
    Probe::create("loose", &log);
    Probe* kept = Probe::create("kept", &log);
    scene->addChild(kept);
    log.clear();
    // "kept" is drawn before "loose" dies, so the pool is emptied after drawing. An object nobody
    // retained can still be used until the end of its frame.
    frames(1);
    EXPECT_EQ(log, (Log{"kept", "loose:destroyed"}));
}

TEST_F(NodeTest, MemberFunctionTimersAreKeyedByTheMethod) {
    struct Ticker : Node {
        Ticker() = default;
        int ticks = 0, tocks = 0;
        void tick(float) { ++ticks; }
        void tock(float) { ++tocks; }
    };
    auto* ticker = new Ticker();
    scene->addChild(ticker);
    // Ticker is made with new and not autoreleased. Giving up the creation reference after
    // addChild leaves the scene as owner, and the pointer stays valid while the node is in the
    // tree.
    ticker->release();
    // At an interval of 0.1 s, 60 frames give 10 ticks. The second timer has no interval and fires
    // every frame, so it reaches 120 over both runs, and removing the first doesn't touch it.
    ticker->schedule(&Ticker::tick, 0.1f);
    ticker->schedule(&Ticker::tock);
    frames(60);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    ticker->unschedule(&Ticker::tick);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tock));
    frames(60);
    EXPECT_EQ(ticker->ticks, 10);
    EXPECT_EQ(ticker->tocks, 120);
}

// One row of the transform table. The expected box and corner are in the parent's space, and the
// test adds the parent's offset where it checks world positions.
struct TransformCase {
    std::string name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect boundingBox;
    Vec2 cornerInParent;  // where the node's own (0, 0) lands
};

// GoogleTest finds this function through the namespace of the argument, so it must stay in the
// same one as TransformCase. Failures then print the name instead of raw bytes.
void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeTransformTest : public test::DirectorFixture,
                          public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, BoundingBoxAndSpaces) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(1000, 2000);
    parent->setContentSize(Size(10, 10));
    // Anchored at its corner, the parent adds exactly (1000, 2000) to world positions. Any other
    // anchor would shift them by part of its 10 x 10 size.
    parent->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    Node* node = Node::create();
    parent->addChild(node);
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.boundingBox.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.boundingBox.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.boundingBox.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.boundingBox.size.height, 1e-3);
    Vec2 world = node->convertToWorldSpace(Vec2::ZERO);
    EXPECT_TRUE(world.equals(c.cornerInParent + Vec2(1000, 2000), 1e-3)) << world.x << ", " << world.y;
    EXPECT_TRUE(node->convertToNodeSpace(world).equals(Vec2::ZERO, 1e-3));
    // The AR variants measure from the anchor point instead of the corner. The anchor sits at the
    // node's position, so their zero maps to the position whatever the scale or rotation.
    EXPECT_TRUE(node->convertToNodeSpaceAR(node->convertToWorldSpaceAR(Vec2(3, 4))).equals(Vec2(3, 4), 1e-3));
    EXPECT_TRUE(node->convertToWorldSpaceAR(Vec2::ZERO).equals(c.position + Vec2(1000, 2000), 1e-3));
}

// The corner is the position plus the turned and scaled offset from the anchor. For
// "TurnedClockwise" the offset (-20, -10) becomes (-10, 20), giving (90, 120). For
// "AnchoredTopRightFlipped" the offset (-40, -20) is mirrored in x to (40, -20). The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeTransformTest,
    ::testing::Values(
        TransformCase{"Plain", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 90, 40, 20}, {80, 90}},
        TransformCase{"Scaled", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {60, 70, 80, 60}, {60, 70}},
        // Clockwise a quarter turn: the bottom-left corner goes to the top-left.
        TransformCase{
            "TurnedClockwise", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {90, 80, 20, 40}, {90, 120}},
        TransformCase{"AnchoredAtCorner", {10, 20}, {0, 0}, {40, 20}, 1, 1, 0, {10, 20, 40, 20}, {10, 20}},
        TransformCase{
            "AnchoredTopRightFlipped", {0, 0}, {1, 1}, {40, 20}, -1, 1, 0, {0, -20, 40, 20}, {40, -20}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NodeTest, LayersAndScenesArePlacedByTheirCorner) {
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getContentSize(), Size(540, 960));
    // The position marks the corner: a centred anchor would have moved the box by half of 540 x
    // 960.
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(10, 20, 540, 960)));
    EXPECT_EQ(scene->getContentSize(), director()->getVisibleSize());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The child shows its own value scaled by the parent's: 128 * 128 / 255 is about 64.
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    // The child's own 128 was kept apart from the displayed 64, so it comes back when the cascade
    // ends.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, UserObjectIsRetainedAndTagsFindChildren) {
    Node* node = Node::create();
    scene->addChild(node);
    // A user object isn't part of the tree, so it neither enters nor draws and the log stays
    // empty. After the frame the node holds the only reference, and clearing it destroys the
    // object at once.
    node->setUserObject(Probe::create("record", &log));
    node->addChild(Node::create(), 0, 42);
    frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_NE(node->getChildByTag(42), nullptr);
    node->removeChildByTag(42);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    node->setUserObject(nullptr);
    EXPECT_EQ(log, (Log{"record:destroyed"}));
}

}  // namespace
}  // namespace ke
