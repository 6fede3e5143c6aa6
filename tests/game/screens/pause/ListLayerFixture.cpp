/*
 * Sets up a battle whose pause list can be driven by the same view events that keys and fingers
 * produce. Set-up replaces the level map's scene factory with one that writes the request down as
 * text and returns an empty scene, so a test can read where the list led. The input helpers run
 * one frame after their events, which lets a test check the effect at once. Teardown clears both
 * screen registrations before the base fixture goes.
 */
#include "tests/game/screens/pause/ListLayerFixture.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/pause/ListLayer.h"
#include "game/screens/pause/PauseRegistration.h"

std::vector<std::string>& ListLayerFixture::requests() {
    // The scene registry outlives the test, so what its factory saw is kept here.
    static std::vector<std::string> made;
    return made;
}

void ListLayerFixture::SetUp() {
    BattleFixture::SetUp();
    useResources(resourcesRoot());
    uploadCount = std::make_unique<UploadCount>(*host);
    PauseRegistration::registerScreen();
    // The list is static and keeps its entries from test to test, so each test has to start by
    // emptying it.
    requests().clear();
    ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
        requests().push_back(textOf(request));
        return ke::Scene::create();
    });
}

void ListLayerFixture::TearDown() {
    withoutMap();
    ScreenFlow::addPopup<PauseListRequest>(nullptr);
    // The counter was built on the host, so it goes before the base fixture is torn down.
    uploadCount.reset();
    BattleFixture::TearDown();
}

void ListLayerFixture::withoutMap() {
    ScreenFlow::addScene<LevelMapRequest>(nullptr);
}

BattleHud& ListLayerFixture::hud() {
    return *items()->getHud();
}

void ListLayerFixture::openList() {
    hud().actions().menu();
    arrive();
}

ListLayer* ListLayerFixture::list() const {
    // Null both when no child carries the tag and when the child is of another type.
    return dynamic_cast<ListLayer*>(scene->getChildByTag(HudActions::TAG_PAUSE_LIST));
}

void ListLayerFixture::key(int code) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleKeyPressed(code);
    view->handleKeyReleased(code);
    frames(1);
}

void ListLayerFixture::tap(ke::Node* node) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 pixel = KeyCodeHelper::screenPoint(node);
    view->handleTouchBegin(1, pixel.x, pixel.y);
    view->handleTouchEnd(1, pixel.x, pixel.y);
    frames(1);
}

int ListLayerFixture::picturesAt(const ke::Node* parent, const char* file, float y, float dy) {
    // Pictures are matched by texture pointer, which relies on the cache handing out one texture
    // per file.
    const ke::Texture2D* texture = ke::TextureCache::getInstance()->addImage(file);
    int count = 0;
    for (const ke::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const ke::Sprite*>(child);
        count += sprite && sprite->getTexture() == texture && std::abs(sprite->getPositionY() - y) <= dy;
    }
    return count;
}
