#include "engine/platform/EngineShutdown.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

void shutDownEngineServices() {
    AudioEngine::end();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    TextRasterizer::shutdown();
    AutoreleasePool::getInstance()->clear();
    UserDefault::destroyInstance();
    Director::getInstance()->setRenderer(nullptr);
    Renderer::setCurrent(nullptr);
}

}  // namespace ke
