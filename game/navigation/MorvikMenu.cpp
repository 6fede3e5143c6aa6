#include "game/navigation/MorvikMenu.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

MorvikMenu* MorvikMenu::create(const char* normalFile) {
    return create(normalFile, nullptr);
}

MorvikMenu* MorvikMenu::create(const char* normalFile, const char* secondFile) {
    MorvikMenu* button = new MorvikMenu();
    if (!button->initWithFile(normalFile, secondFile)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void MorvikMenu::onExit() {
    if (getTouchListener()) {
        getEventDispatcher()->removeEventListener(getTouchListener());
        forgetTouchListener();
    }
    FocusButton::onExit();
}
