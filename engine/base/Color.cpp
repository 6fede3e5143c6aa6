/*
 * Converts float colours to bytes, clamping each channel to 0..1 first, so 0.5 becomes 128 and 1.7
 * becomes 255.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace ke {

namespace {
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

}  // namespace ke
