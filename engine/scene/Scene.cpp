/*
 * Copies the Director's visible size into the scene once, in init(); nothing here follows a later
 * change of it.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace ke {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleased(scene, scene->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace ke
