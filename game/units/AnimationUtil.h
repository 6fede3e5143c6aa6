#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Animation.h"

namespace ke {
class BezierTo;
}

// Builds frame animations from numbered frame names in the sprite-frame cache. Every animation
// returns to the sprite's original frame when it ends; a loop count of -1 (the largest unsigned
// value) plays for ever.
class AnimationUtil {
  public:
    // name1.png, name2.png, ... up to the first number the cache lacks.
    static ke::Animation* createAnimWithSingleFrameNFrom1(const char* name, float delay, unsigned int loops);
    // The same from name0.png.
    static ke::Animation* createAnimWithSingleFrameN(const char* name, float delay, unsigned int loops);
    // Numbers 1..num; each frame under "name%d.png" or, failing that, "name%d.png.png".
    static ke::Animation* createAnimWithFrameNameAndNum(const char* name, int num, float delay,
                                                        unsigned int loops);
    // Numbers start + num down to start, then start up to start + num (start shows twice in a row).
    static ke::Animation* createAnimWithFrameNameAndNumStart(const char* name, int num, int start,
                                                             float delay, unsigned int loops);
    // The crystal guard's strike: frames 00..08, 08 held four more, then 07 back to 00.
    static ke::Animation* createAnimWithAttack();
    static ke::BezierTo* createBezierWithPoint(const ke::Vec2& c1, const ke::Vec2& c2, const ke::Vec2& end,
                                               float duration);
};
