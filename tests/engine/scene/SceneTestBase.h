#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/GLView.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/support/DirectorFixture.h"
#include "engine/support/TouchInput.h"

namespace ke::test {

inline std::string fixture(const std::string& name) {
    return std::string(KE_TEST_DIR) + "/fixtures/engine/" + name;
}

// A running scene on the null renderer, advanced a fixed 1/60 s per frame, that also empties the
// caches it filled; touches go in as design points.
class SceneTestBase : public DirectorFixture, public TouchInput {
  protected:
    void TearDown() override {
        DirectorFixture::TearDown();
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        // Open fonts belong to SDL_ttf, which the leak check would otherwise blame on the test.
        TextRasterizer::shutdown();
    }

    static void frame(float dt = kStep) { frames(1, dt); }

    static GLView* view() { return director()->getOpenGLView(); }
    static void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
};

}  // namespace ke::test
