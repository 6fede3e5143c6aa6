/*
 * Two ways to end the engine: an orderly teardown that releases each service in turn, and a quick
 * exit that finishes the lasting work and leaves the process without running static destructors.
 */
#include "engine/platform/EngineShutdown.h"

#include <cstdio>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/PicturePrefetch.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

void shutDownEngineServices() {
    AudioEngine::end();
    PicturePrefetch::getInstance().finish();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    TextRasterizer::shutdown();
    // Objects waiting in the pool may still hold textures, so they go while the renderer is still
    // set.
    AutoreleasePool::getInstance()->clear();
    UserDefault::destroyInstance();
    Director::getInstance()->setRenderer(nullptr);
    Renderer::setCurrent(nullptr);
}

void endProcess(int status, const std::function<void()>& afterStore) {
    // Goes before the Director is reset, since the workers hold a pointer to its scheduler.
    HttpClient::destroyInstance();
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
    UserDefault::destroyInstance();
    if (afterStore) afterStore();
    // _Exit flushes no streams, so buffered output would be lost without this.
    std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace ke
