#include "game/navigation/CloseButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

// The item is made first, so a missing picture leaves `parent` untouched. `position` goes to the
// menu, not to the returned item, and both item states share one picture.
ke::MenuItemImage* CloseButton::add(ke::Node* parent, const ke::Vec2& position, int z,
                                    const ke::MenuItem::Callback& onPress, const char* image) {
    ke::MenuItemImage* item = ke::MenuItemImage::create(image, image, onPress);
    if (!item) return nullptr;
    ke::Menu* menu = ke::Menu::create();
    menu->setPosition(position);
    menu->addChild(item);
    parent->addChild(menu, z);
    return item;
}
