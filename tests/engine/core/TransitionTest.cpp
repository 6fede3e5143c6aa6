#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/core/TransitionMoveInL.h"
#include "engine/core/TransitionMoveInR.h"
#include "engine/core/TransitionPageTurn.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace ke {
namespace {

constexpr float kStep = 1.0f / 60;

// A scene that writes down each life-cycle call it hears.
class RecordingScene : public Scene {
  public:
    static RecordingScene* create(const std::string& name, std::vector<std::string>& log,
                                  const Color4B& colour) {
        auto* scene = new RecordingScene(name, log);
        scene->init();
        scene->addChild(LayerColor::create(colour));
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        _log.push_back(_name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _log.push_back(_name + ".entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        _log.push_back(_name + ".leaving");
    }
    void onExit() override {
        Scene::onExit();
        _log.push_back(_name + ".exit");
    }

  private:
    RecordingScene(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    std::string _name;
    std::vector<std::string>& _log;
};

// Keeps every batch of the last frame, in target pixels (y down), for looking at what was drawn.
class CapturingRenderer : public Renderer {
  public:
    CapturingRenderer() : Renderer(540, 960) {}
    TextureId createTexture(int, int, const std::uint8_t*) override { return 1; }
    void destroyTexture(TextureId) override {}
    bool readPixels(std::vector<std::uint8_t>&) override { return false; }

    std::vector<RenderVertex> vertices;
    int stencils = 0;

    // The alpha of the first translucent black drawn, or -1 when there is none.
    int blackAlpha() const {
        for (const RenderVertex& v : vertices) {
            if (v.r == 0 && v.g == 0 && v.b == 0 && v.a < 255) return v.a;
        }
        return -1;
    }
    bool hasColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        for (const RenderVertex& v : vertices) {
            if (v.r == r && v.g == g && v.b == b) return true;
        }
        return false;
    }

  protected:
    void onBeginFrame() override {
        vertices.clear();
        stencils = 0;
    }
    void submit(TextureId, BlendMode, const std::vector<RenderVertex>& batch,
                const std::vector<int>&) override {
        vertices.insert(vertices.end(), batch.begin(), batch.end());
    }
    void onBeginStencil() override { ++stencils; }
    void onBeginStencilledContent() override {}
    void onEndStencil(bool) override {}
    void onEndFrame() override {}
};

using MakeTransition = std::function<Scene*(float, Scene*)>;

struct Kind {
    const char* name;
    MakeTransition make;
};

const Kind kKinds[] = {
    {"fade", [](float t, Scene* s) -> Scene* { return TransitionFade::create(t, s); }},
    {"move-in-left", [](float t, Scene* s) -> Scene* { return TransitionMoveInL::create(t, s); }},
    {"move-in-right", [](float t, Scene* s) -> Scene* { return TransitionMoveInR::create(t, s); }},
    {"page-turn", [](float t, Scene* s) -> Scene* { return TransitionPageTurn::create(t, s); }},
};

const Color4B kRed(200, 0, 0, 255);
const Color4B kBlue(0, 0, 200, 255);

class TransitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(&renderer);
    }
    void TearDown() override {
        endCase();
        Director::getInstance()->setRenderer(nullptr);
    }
    // The test keeps both scenes alive, to look at them after the Director let go.
    void endCase() {
        Director::getInstance()->reset();
        if (a) a->release();
        if (b) b->release();
        a = b = nullptr;
        log.clear();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kStep);
    }
    // A on screen, then a transition of `seconds` to B asked for and its first frame run.
    Scene* startTransition(const Kind& kind, float seconds) {
        a = RecordingScene::create("A", log, kRed);
        a->retain();
        Director::getInstance()->runWithScene(a);
        run(1);
        log.clear();
        b = RecordingScene::create("B", log, kBlue);
        b->retain();
        Scene* transition = kind.make(seconds, b);
        Director::getInstance()->replaceScene(transition);
        run(1);
        return transition;
    }

    CapturingRenderer renderer;
    std::vector<std::string> log;
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
};

TEST_F(TransitionTest, LifeCycleIsSpreadOverTheDurationInTheUsualOrder) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Scene* transition = startTransition(kind, 1.0f);
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"A.leaving", "B.enter"}));
        EXPECT_EQ(Director::getInstance()->getRunningScene(), transition);

        run(55);  // 56 frames since it started: 0.93 s of 1 s
        EXPECT_EQ(log.size(), 2u);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), transition);

        run(10);  // 1.1 s
        EXPECT_EQ(log, (std::vector<std::string>{"A.leaving", "B.enter", "A.exit", "B.entered"}));
        EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
        EXPECT_FALSE(a->isRunning());
        EXPECT_TRUE(b->isRunning());
        EXPECT_EQ(b->getPosition(), Vec2(0, 0));
        endCase();
    }
}

TEST_F(TransitionTest, ZeroDurationHandsOverAtOnce) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        startTransition(kind, 0);
        run(1);
        EXPECT_EQ(log, (std::vector<std::string>{"A.leaving", "B.enter", "A.exit", "B.entered"}));
        EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
        endCase();
    }
}

TEST_F(TransitionTest, FadeGoesThroughBlack) {
    startTransition(kKinds[0], 1.0f);
    run(15);  // a quarter: the old scene under black at half strength
    EXPECT_TRUE(renderer.hasColour(200, 0, 0));
    EXPECT_FALSE(renderer.hasColour(0, 0, 200));
    EXPECT_NEAR(renderer.blackAlpha(), 128, 2);

    run(15);  // half way: all black
    EXPECT_EQ(renderer.blackAlpha(), -1);
    EXPECT_TRUE(renderer.hasColour(0, 0, 0));

    run(15);  // three quarters: the new scene comes out of it
    EXPECT_FALSE(renderer.hasColour(200, 0, 0));
    EXPECT_TRUE(renderer.hasColour(0, 0, 200));
    EXPECT_NEAR(renderer.blackAlpha(), 128, 2);

    EXPECT_FLOAT_EQ(TransitionFade::coverAt(0), 0);
    EXPECT_FLOAT_EQ(TransitionFade::coverAt(0.5f), 1);
    EXPECT_FLOAT_EQ(TransitionFade::coverAt(1), 0);
}

TEST_F(TransitionTest, MoveInSlidesTheNewSceneFromItsSide) {
    struct Case {
        const Kind& kind;
        float halfwayX;
    };
    for (const Case& c : {Case{kKinds[1], -270}, Case{kKinds[2], 270}}) {
        SCOPED_TRACE(c.kind.name);
        startTransition(c.kind, 1.0f);
        run(30);  // half way
        EXPECT_NEAR(b->getPositionX(), c.halfwayX, 1);
        EXPECT_EQ(a->getPositionX(), 0);
        // Both scenes show, the new one drawn last (over the old).
        ASSERT_TRUE(renderer.hasColour(200, 0, 0));
        ASSERT_TRUE(renderer.hasColour(0, 0, 200));
        const RenderVertex* last = &renderer.vertices.back();
        EXPECT_EQ(last->b, 200);
        endCase();
    }
}

// The scene's place is the game's (touches, particles), so it moves on in frames nobody sees.
TEST_F(TransitionTest, MoveInPlacesTheNewSceneInFramesThatAreNotDrawn) {
    NullRenderer unseen;
    startTransition(kKinds[1], 1.0f);
    Director::getInstance()->setRenderer(&unseen);
    run(30);
    EXPECT_NEAR(b->getPositionX(), -270, 1);
    Director::getInstance()->setRenderer(&renderer);
}

TEST_F(TransitionTest, PageTurnFoldsTheOldSceneAwayOverTheNewOne) {
    startTransition(kKinds[3], 1.0f);
    run(15);  // a quarter: the fold at three quarters of the width
    EXPECT_TRUE(renderer.hasColour(0, 0, 200));
    EXPECT_TRUE(renderer.hasColour(200, 0, 0));
    EXPECT_EQ(renderer.stencils, 1);
    // The page's back lies between the mirrored edge (2·fold − width) and the fold.
    const float fold = TransitionPageTurn::foldXAt(0.25f, 540);
    float backLeft = 1e9f, backRight = -1e9f;
    for (const RenderVertex& v : renderer.vertices) {
        const bool paper = v.a == 255 && v.g >= 180 && v.b + 10 < v.r;  // warm white, not the stencil
        if (!paper) continue;
        backLeft = std::min(backLeft, v.x);
        backRight = std::max(backRight, v.x);
    }
    EXPECT_NEAR(backRight, fold, 1);
    EXPECT_NEAR(backLeft, 2 * fold - 540, 1);

    run(47);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
    EXPECT_EQ(renderer.stencils, 0);
    EXPECT_FALSE(renderer.hasColour(200, 0, 0));
}

}  // namespace
}  // namespace ke
