/*
 * Creates the autoreleased shop scene, or null when its init fails, and finds the shop by type
 * among the scene's children.
 */
#include "game/screens/shop/ShopScene.h"

#include "game/screens/shop/ShopLayer.h"

ShopScene* ShopScene::create() {
    auto* scene = new ShopScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

ShopLayer* ShopScene::getShop() const {
    for (ke::Node* child : getChildren())
        if (auto* shop = dynamic_cast<ShopLayer*>(child)) return shop;
    return nullptr;
}
