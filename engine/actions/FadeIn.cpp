/*
 * Sets up FadeTo with a target opacity of 255; FadeTo does the fading.
 */
#include "engine/actions/FadeIn.h"

namespace ke {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return autoreleased(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(_duration);
}

}  // namespace ke
