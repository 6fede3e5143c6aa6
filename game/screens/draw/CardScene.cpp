/*
 * Creates the card draw's scene and puts its layer in; when the layer cannot be made, init fails
 * too.
 */
#include "game/screens/draw/CardScene.h"

#include "game/screens/draw/CardLayer.h"

CardScene* CardScene::create() {
    auto* scene = new CardScene();
    return ke::autoreleased(scene, scene->init());
}

bool CardScene::init() {
    if (!ke::Scene::init()) return false;
    m_layer = CardLayer::create();
    if (!m_layer) return false;
    addChild(m_layer);
    return true;
}
