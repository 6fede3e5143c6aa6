#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Animation.h"

namespace ke {

// Animations by name, added in code or read from animation property lists whose frames name
// sprite frames of atlases already in the sprite-frame cache.
class AnimationCache {
  public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    // Both layouts of the usual tools: "animations" of {frames: [names], delay} or of
    // {frames: [{spriteframe, delayUnits}], delayPerUnit, loops, restoreOriginalFrame}, with the
    // atlases listed under properties.spritesheets loaded first. False when the file has none.
    bool addAnimationsWithFile(const std::string& plist);

  private:
    AnimationCache() = default;
    ~AnimationCache();

    std::unordered_map<std::string, Animation*> _animations;
};

}  // namespace ke
