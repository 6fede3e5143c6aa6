/*
 * Builds the frame lists that an animation plays, from sprite frames, cached names or picture
 * files. Every way of adding ends in addSpriteFrame, which wraps the picture and its delay in an
 * AnimationFrame and leaves out null pictures. Delays are counted in units, and the animation's
 * delay per unit turns them into seconds.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    // Checked before construction, because the constructor calls retain through the pointer.
    if (!spriteFrame) return nullptr;
    auto* frame = new AnimationFrame(spriteFrame, delayUnits);
    frame->autorelease();
    return frame;
}

AnimationFrame::AnimationFrame(SpriteFrame* spriteFrame, float delayUnits)
    : _spriteFrame(spriteFrame), _delayUnits(delayUnits) {
    // Held for the life of this object; the destructor's release pairs with it.
    _spriteFrame->retain();
}

AnimationFrame::~AnimationFrame() {
    _spriteFrame->release();
}

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::createWithSpriteFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                                 int loops) {
    Animation* animation = create();
    for (const std::string& name : names) {
        // A missing name shortens the animation instead of failing it, so the frame count can be
        // less than the number of names.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        } else {
            ke::log("animation: no sprite frame named %s", name.c_str());
        }
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    // A null frame makes create return null, and nothing is appended.
    if (AnimationFrame* entry = AnimationFrame::create(frame, delayUnits)) _frames.pushBack(entry);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    // A frame from the cache is preferred; only without one is the file loaded as a texture of its
    // own and shown whole. If that fails too, the animation stays unchanged.
    if (SpriteFrame* packed = SpriteFrameCache::getInstance()->getPictureFrame(filename)) {
        addSpriteFrame(packed);
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

// Frames of 1, 1 and 2 units total 4, which at 0.1 seconds per unit makes getDuration 0.4 seconds.
// Without frames the total is 0.
float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (AnimationFrame* frame : _frames) total += frame->getDelayUnits();
    return total;
}

}  // namespace ke
