/*
 * Builds the focus button with one or two picture files and takes its touch listener down before
 * the base class handles the exit.
 */
#include "game/navigation/MorvikMenu.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

MorvikMenu* MorvikMenu::create(const char* normalFile) {
    return create(normalFile, nullptr);
}

MorvikMenu* MorvikMenu::create(const char* normalFile, const char* secondFile) {
    MorvikMenu* button = new MorvikMenu();
    return ke::autoreleased(button, button->initWithFile(normalFile, secondFile));
}

void MorvikMenu::onExit() {
    if (getTouchListener()) {
        getEventDispatcher()->removeEventListener(getTouchListener());
        // Forgetting comes second because the removal still needs the pointer.
        forgetTouchListener();
    }
    FocusButton::onExit();
}
