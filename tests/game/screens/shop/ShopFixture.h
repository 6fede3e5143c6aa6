/*
 * Sets up the surroundings in which the shop tests run: shipped pictures, a recording host, an
 * upload counter and a level map that writes down its requests instead of being built. A test sets
 * the gold, opens the shop with openShop and plays it through tap or the remote's keys, then reads
 * the outcome from the shop, the stored numbers or mapRequests. That list is static and outlives a
 * test, so SetUp empties it each time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/shop/ShopLayer.h"
#include "game/screens/shop/ShopRegistration.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

// A shop on the shipped pictures over the test's scene, played with the remote's keys and with
// taps, and a level map that only notes what it was asked for.
class ShopFixture : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploads = std::make_unique<UploadCount>(host);
        ShopRegistration::registerScreen();
        mapRequests().clear();
        // An empty scene is returned so that the director has something to switch to when the shop
        // leaves.
        ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
            mapRequests().push_back(request.encode());
            return ke::Scene::create();
        });
    }
    // Undoes SetUp from the end: the upload counter goes while the host still exists, and the
    // recording map is taken out before the base class cleans up.
    void TearDown() override {
        uploads.reset();
        ScreenFlow::addScene<LevelMapRequest>(nullptr);
        SceneTest::TearDown();
    }

    // The arguments the level map was built with, in order.
    static std::vector<std::string>& mapRequests() {
        // Static, because the map's builder captures nothing and so can't reach a member of the
        // fixture.
        static std::vector<std::string> requests;
        return requests;
    }

    ShopLayer* openShop() {
        ShopLayer* shop = ShopLayer::create();
        scene()->addChild(shop);
        frame();
        return shop;
    }
    // Writes the gold both in memory and in the key-value store, so the two can't disagree when a
    // test starts.
    static void setMoney(int money) {
        Userdata::sharedUserdata()->money = money;
        ke::UserDefault::getInstance()->setIntegerForKey("money", money);
    }
    static int storedInt(const char* key) {
        return ke::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    // Begins and ends the touch at one point with a frame after each, so effects of the release
    // have had a frame when this returns. The point is taken once, before the node can move.
    void tap(const ke::Node* node) {
        const ke::Vec2 at = KeyCodeHelper::screenPoint(node);
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        view->handleTouchBegin(1, at.x, at.y);
        frame();
        view->handleTouchEnd(1, at.x, at.y);
        frame();
    }
    static bool isChildOf(const ke::Node* child, const ke::Node* parent) {
        for (const ke::Node* node : parent->getChildren())
            if (node == child) return true;
        return false;
    }

    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploads;
};
