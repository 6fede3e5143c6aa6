/*
 * Makes the strengthen screen as a child of the scene and keeps a pointer to it; without the
 * screen, init() fails.
 */
#include "game/screens/strengthen/StrengthenScene.h"

#include "game/screens/strengthen/Strengthen.h"

StrengthenScene* StrengthenScene::create() {
    auto* scene = new StrengthenScene();
    return ke::autoreleased(scene, scene->init());
}

bool StrengthenScene::init() {
    if (!ke::Scene::init()) return false;
    m_strengthen = Strengthen::create();
    if (!m_strengthen) return false;
    addChild(m_strengthen);
    return true;
}
