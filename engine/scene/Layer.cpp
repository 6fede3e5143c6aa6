/*
 * Sets up a node as large as the director's window, whose position names its corner although its
 * anchor point stays central.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace ke {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleased(layer, layer->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace ke
