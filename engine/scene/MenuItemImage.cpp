/*
 * Makes the state pictures of a menu item as sprites, from file names at creation or from sprite
 * frames later, and hands them to its base class, which adds them as children and picks the one to
 * show.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace ke {

namespace {

Node* spriteOrNothing(const std::string& file) {
    // Null is a valid picture for the base class, which leaves that slot empty.
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create() {
    // With no normal picture the item has zero size until one is set.
    return create("", "", "", nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    auto* item = new MenuItemImage();
    return autoreleased(item, item->initWithNormalImage(normal, selected, disabled, callback));
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const Callback& callback) {
    return initWithNormalSprite(spriteOrNothing(normal), spriteOrNothing(selected), spriteOrNothing(disabled),
                                callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // This also gives the item the new sprite's content size.
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace ke
