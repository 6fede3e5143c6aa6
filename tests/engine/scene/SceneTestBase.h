#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke::test {

inline std::string fixture(const std::string& name) {
    return std::string(KE_TEST_DIR) + "/fixtures/engine/" + name;
}

// A running scene on the null renderer, advanced a fixed 1/60 s per frame; touches go in as
// design points (the view is the design size, so a pixel is a point with y turned over).
class SceneTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
    }

    void TearDown() override {
        Director::getInstance()->reset();
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        // Open fonts belong to SDL_ttf, which the leak check would otherwise blame on the test.
        TextRasterizer::shutdown();
    }

    void frame(float dt = 1.0f / 60) { Director::getInstance()->mainLoop(dt); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    static GLView* view() { return Director::getInstance()->getOpenGLView(); }
    static void touchDown(float x, float y, int id = 0) { view()->handleTouchBegin(id, x, 960 - y); }
    static void touchMove(float x, float y, int id = 0) { view()->handleTouchMove(id, x, 960 - y); }
    static void touchUp(float x, float y, int id = 0) { view()->handleTouchEnd(id, x, 960 - y); }
    static void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }

    Scene* scene = nullptr;
};

}  // namespace ke::test
