/*
 * Wraps a level map layer in a scene that keeps a pointer to it, and gives nullptr when the layer
 * is missing or the scene fails to start.
 */
#include "game/screens/map/LevelMapScene.h"

#include "game/screens/map/InGameLayer.h"

LevelMapScene* LevelMapScene::create(InGameLayer* layer) {
    auto* scene = new LevelMapScene();
    if (!layer || !scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->m_layer = layer;
    scene->addChild(layer);
    scene->autorelease();
    return scene;
}
