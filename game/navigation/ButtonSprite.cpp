/*
 * Creates the battle display's buttons; the one-picture form passes null, which FocusButton takes
 * as no second image.
 */
#include "game/navigation/ButtonSprite.h"

ButtonSprite* ButtonSprite::create(const char* normalFile) {
    return create(normalFile, nullptr);
}

ButtonSprite* ButtonSprite::create(const char* normalFile, const char* secondFile) {
    ButtonSprite* button = new ButtonSprite();
    return ke::autoreleased(button, button->initWithFile(normalFile, secondFile));
}
