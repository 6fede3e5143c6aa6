/*
 * Shows one of up to three child nodes according to the enabled and selected flags kept by the
 * base class. The setters pass through replace, which swaps the child in its slot, and each change
 * of picture or flag ends in updateImages, which sets the visibility of all three.
 */
#include "engine/scene/MenuItemSprite.h"

namespace ke {

namespace {
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    auto* item = new MenuItemSprite();
    return autoreleased(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    // Fading or tinting a button changes the picture it shows.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image, int tag) {
    // Setting the same node again must not remove it, since removal could destroy it.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // With its corner on the item's origin, the normal picture covers exactly the item's area
        // if it is not scaled.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(_normal, image, kNormalTag);
    // Read after the swap; the picture's own scale is not counted.
    setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(_selectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(_disabled, image, kDisabledTag);
}

void MenuItemSprite::updateImages() {
    // Disabled wins over selected: an item that is both shows its disabled picture, or the normal
    // one if it has none.
    Node* shown = _normal;
    if (!isEnabled() && _disabled) shown = _disabled;
    if (isEnabled() && isSelected() && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The flag changes first, because updateImages reads it back.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace ke
