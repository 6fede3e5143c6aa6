/*
 * Drives the Director by hand: helpers pass input to the GL view and run frames of a fixed length,
 * so game time moves only when a test asks. SetUp calls the base first, because the base picks a
 * resource folder of its own that is then replaced.
 */
#include "game/support/SceneTest.h"

#include "engine/core/GLView.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/navigation/KeyCodeHelper.h"

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

}  // namespace

void SceneTest::SetUp() {
    GameStoreTest::SetUp();
    useResources(displayFixtures());
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    // A test that is no scene test (a whole battle) may have left the real atlases' frames behind.
    ke::SpriteFrameCache::getInstance()->removeSpriteFrames();
    m_scene = ke::Scene::create();
    director->runWithScene(m_scene);
    frame();
}

void SceneTest::TearDown() {
    ke::Director::getInstance()->reset();
    ke::SpriteFrameCache::getInstance()->removeSpriteFrames();
    m_scene = nullptr;
    GameStoreTest::TearDown();
}

void SceneTest::frame() {
    ke::Director::getInstance()->mainLoop(FRAME_SECONDS);
}

void SceneTest::advance(float seconds) {
    // Adding a half before the cast rounds to the nearest frame: 0.15 s gives about 9.5 and so 9
    // frames, even if the quotient lands just under 9.
    const int frames = static_cast<int>(seconds / FRAME_SECONDS + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
}

void SceneTest::press(int code) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleKeyPressed(code);
    frame();
    view->handleKeyReleased(code);
    frame();
}

void SceneTest::tap(const ke::Node* node) {
    const ke::Vec2 at = KeyCodeHelper::screenPoint(node);
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleTouchBegin(0, at.x, at.y);
    frame();
    view->handleTouchEnd(0, at.x, at.y);
    frame();
}
