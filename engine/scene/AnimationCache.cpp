/*
 * Keeps one lazily created table from names to animations and holds a reference on each stored
 * animation until it is removed or replaced or the table is destroyed. A property list is read
 * whole, its atlases go into the sprite-frame cache, and then each entry is built into an
 * animation and stored the same way as one added from code. Lookups return the stored pointer
 * without retaining it for the caller.
 */
#include "engine/scene/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace ke {

namespace {

AnimationCache* gInstance = nullptr;

// The result refers into the map or to the shared null value, so it must not outlive the map.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

Animation* animationFromEntry(const ValueMap& entry) {
    Animation* animation = Animation::create();
    // The presence of delayPerUnit alone decides which delay is read; frames are judged one by
    // one, so plain names and maps may be mixed in one list.
    const bool detailed = !field(entry, "delayPerUnit").isNull();
    animation->setDelayPerUnit(detailed ? field(entry, "delayPerUnit").asFloat()
                                        : field(entry, "delay").asFloat());
    if (!field(entry, "loops").isNull()) animation->setLoops(field(entry, "loops").asInt());
    animation->setRestoreOriginalFrame(field(entry, "restoreOriginalFrame").asBool());
    for (const Value& item : field(entry, "frames").asValueVector()) {
        const bool isMap = item.getType() == Value::Type::MAP;
        const std::string name = isMap ? field(item.asValueMap(), "spriteframe").asString() : item.asString();
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            ke::log("animation: no sprite frame named %s", name.c_str());
            continue;
        }
        const Value& units = isMap ? field(item.asValueMap(), "delayUnits") : Value::Null;
        animation->addSpriteFrame(frame, units.isNull() ? 1.0f : units.asFloat());
    }
    return animation;
}

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!gInstance) gInstance = new AnimationCache();
    return gInstance;
}

void AnimationCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

AnimationCache::~AnimationCache() {
    for (auto& [name, animation] : _animations) animation->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retaining before the removal matters when the same animation is stored again under its name:
    // the release there could otherwise free it.
    animation->retain();
    removeAnimation(name);
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it == _animations.end()) return;
    it->second->release();
    _animations.erase(it);
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    const ValueMap& animations = field(root, "animations").asValueMap();
    if (animations.empty()) {
        ke::log("animation: %s has no animations", plist.c_str());
        return false;
    }
    // Atlases come first because frame names are resolved while each animation is built, and a
    // name not found then is left out of it.
    for (const Value& sheet : field(field(root, "properties").asValueMap(), "spritesheets").asValueVector()) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.asString());
    }
    for (const auto& [name, entry] : animations) addAnimation(animationFromEntry(entry.asValueMap()), name);
    return true;
}

}  // namespace ke
