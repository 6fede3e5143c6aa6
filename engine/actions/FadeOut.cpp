/*
 * Sets up FadeTo with a target opacity of 0; FadeTo does the fading.
 */
#include "engine/actions/FadeOut.h"

namespace ke {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return autoreleased(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(_duration);
}

}  // namespace ke
