#include "game/navigation/ButtonSprite.h"

ButtonSprite* ButtonSprite::create(const char* normalFile) {
    return create(normalFile, nullptr);
}

ButtonSprite* ButtonSprite::create(const char* normalFile, const char* secondFile) {
    ButtonSprite* button = new ButtonSprite();
    if (!button->initWithFile(normalFile, secondFile)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}
