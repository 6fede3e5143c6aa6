// Sprite atlases: the frames of a texture-packer property list, cut from a real picture.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every atlas is cut from the same small picture, so only the property list varies.
    std::filesystem::copy_file(std::string(KE_RESOURCES_DIR) + "/particle_spark.png",
                               fuzz::scratch().path("atlas.png"),
                               std::filesystem::copy_options::overwrite_existing);
    // The picture stays in the texture cache from the first atlas on; load it before the first input.
    std::filesystem::copy_file(std::string(KE_RESOURCES_DIR) + "/engine-demo/demo_atlas.plist",
                               fuzz::scratch().path("atlas.plist"),
                               std::filesystem::copy_options::overwrite_existing);
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist", "atlas.png");
    ke::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("atlas.plist");
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch().write("atlas.plist", data, size);
    ke::SpriteFrameCache* cache = ke::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("atlas.plist", "atlas.png");
    cache->removeSpriteFramesFromFile("atlas.plist");
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}
