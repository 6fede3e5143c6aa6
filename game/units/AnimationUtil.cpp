/*
 * Turns numbered frame names into animations by looking each name up in the sprite-frame cache, so
 * the atlas must be loaded before a builder is called. The builders differ in how they choose the
 * numbers and in what a missing frame does: it ends the sequence in all of them except the attack
 * animation, which skips it. None of them returns null for missing frames; the animation is just
 * shorter or empty. A separate helper packs two control points and an end point into a BezierTo.
 */
#include "game/units/AnimationUtil.h"

#include <string>
#include <vector>

#include "engine/actions/BezierTo.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

ke::SpriteFrame* frameNamed(const std::string& name) {
    return ke::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

std::string numberedName(const char* name, int number) {
    return name + std::to_string(number) + ".png";
}

// Atlases exported from file names that already ended in .png carry the suffix twice.
ke::SpriteFrame* numberedFrameOrDoubleSuffix(const char* name, int number) {
    // For name "a" and number 3 this tries "a3.png" first, then "a3.png.png".
    const std::string single = numberedName(name, number);
    ke::SpriteFrame* frame = frameNamed(single);
    return frame ? frame : frameNamed(single + ".png");
}

ke::Animation* emptyAnimation(float delay, unsigned int loops) {
    ke::Animation* animation = ke::Animation::create();
    animation->setDelayPerUnit(delay);
    animation->setLoops(static_cast<int>(loops));
    animation->setRestoreOriginalFrame(true);
    return animation;
}

// The cache decides the length: with frames 1, 2 and 4 loaded and first 1, the animation holds 1
// and 2. If the first number is missing it holds nothing. Only the single .png name is tried here.
ke::Animation* consecutiveFrames(const char* name, int first, float delay, unsigned int loops) {
    ke::Animation* animation = emptyAnimation(delay, loops);
    for (int number = first;; ++number) {
        ke::SpriteFrame* frame = frameNamed(numberedName(name, number));
        if (!frame) break;
        animation->addSpriteFrame(frame);
    }
    return animation;
}

// Appends the numbered frames in the given order; false at the first number missing under both names.
template <typename Numbers>
bool addNumberedFrames(ke::Animation* animation, const char* name, const Numbers& numbers) {
    for (int number : numbers) {
        ke::SpriteFrame* frame = numberedFrameOrDoubleSuffix(name, number);
        // Frames added before the gap stay in the animation; the callers ignore the result and
        // return what was gathered so far.
        if (!frame) return false;
        animation->addSpriteFrame(frame);
    }
    return true;
}

}  // namespace

ke::Animation* AnimationUtil::createAnimWithSingleFrameNFrom1(const char* name, float delay,
                                                              unsigned int loops) {
    return consecutiveFrames(name, 1, delay, loops);
}

ke::Animation* AnimationUtil::createAnimWithSingleFrameN(const char* name, float delay, unsigned int loops) {
    return consecutiveFrames(name, 0, delay, loops);
}

ke::Animation* AnimationUtil::createAnimWithFrameNameAndNum(const char* name, int num, float delay,
                                                            unsigned int loops) {
    ke::Animation* animation = emptyAnimation(delay, loops);
    std::vector<int> numbers;
    // A num of 0 or less leaves the list empty, and so the animation too.
    for (int number = 1; number <= num; ++number) numbers.push_back(number);
    addNumberedFrames(animation, name, numbers);
    return animation;
}

// With num 2 and start 3 the order is 5, 4, 3, 3, 4, 5, which makes 2 × (num + 1) frames. The
// highest number comes first, so if that frame is missing the animation stays empty.
ke::Animation* AnimationUtil::createAnimWithFrameNameAndNumStart(const char* name, int num, int start,
                                                                 float delay, unsigned int loops) {
    ke::Animation* animation = emptyAnimation(delay, loops);
    if (num < 0) return animation;
    std::vector<int> numbers;
    for (int number = start + num; number >= start; --number) numbers.push_back(number);
    for (int number = start; number <= start + num; ++number) numbers.push_back(number);
    addNumberedFrames(animation, name, numbers);
    return animation;
}

// The list has 9 + 4 + 8 = 21 entries, which at 0.13 s each last 2.73 s when every frame is
// loaded.
ke::Animation* AnimationUtil::createAnimWithAttack() {
    std::vector<int> numbers;
    for (int number = 0; number <= 8; ++number) numbers.push_back(number);
    for (int held = 0; held < 4; ++held) numbers.push_back(8);
    for (int number = 7; number >= 0; --number) numbers.push_back(number);

    ke::Animation* animation = emptyAnimation(0.13f, 1);
    for (int number : numbers) {
        const std::string frameName = "jinguyu_attack_0" + std::to_string(number) + ".png";
        // A missing frame is passed over and the later ones still play, but each one lost shortens
        // the strike by 0.13 s.
        if (ke::SpriteFrame* frame = frameNamed(frameName)) animation->addSpriteFrame(frame);
    }
    return animation;
}

ke::BezierTo* AnimationUtil::createBezierWithPoint(const ke::Vec2& c1, const ke::Vec2& c2,
                                                   const ke::Vec2& end, float duration) {
    ke::BezierConfig config;
    config.controlPoint_1 = c1;
    config.controlPoint_2 = c2;
    config.endPosition = end;
    return ke::BezierTo::create(duration, config);
}
