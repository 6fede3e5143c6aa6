/*
 * Builds a close button from one picture, used for both its normal and pressed look, and wraps it
 * in a menu on the screen.
 */
#include "game/screens/ScreenCloseButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

ke::MenuItemImage* ScreenCloseButton::addTo(ke::Node* screen, const ke::Vec2& at, int z,
                                            std::function<void(ke::Ref*)> onTap) {
    ke::MenuItemImage* button = ke::MenuItemImage::create(PICTURE, PICTURE, std::move(onTap));
    if (!button) {
        ke::log("no close button: the picture %s is missing", PICTURE);
        return nullptr;
    }
    button->setPosition(at);
    ke::Menu* menu = ke::Menu::createWithItem(button);
    // With the menu at the origin, `at` counts directly in the screen's coordinates.
    menu->setPosition(0, 0);
    screen->addChild(menu, z);
    return button;
}
