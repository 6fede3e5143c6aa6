#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/screens/title/WelcometoGame.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

// The title screen on the shipped pictures, with a host that records its calls, a count of the
// save's uploads, and a level map that only writes down how it was asked for.
class TitleFixture : public SceneTest {
  protected:
    static std::vector<std::string>& mapRequests() {
        static std::vector<std::string> requests;
        return requests;
    }

    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploadCount = std::make_unique<UploadCount>(host);
        mapRequests().clear();
        ScreenFlow::addScene<LevelMapRequest>([](const LevelMapRequest& request) -> ke::Scene* {
            mapRequests().push_back(request.encode());
            return ke::Scene::create();
        });
    }
    void TearDown() override {
        // The registry outlives the test: later tests find a map that answers nothing, as before.
        ScreenFlow::addScene<LevelMapRequest>(nullptr);
        uploadCount.reset();
        SceneTest::TearDown();
    }

    WelcometoGame* showTitle(bool withMusic = false) {
        WelcometoGame* title = WelcometoGame::CreateScene(withMusic);
        ke::Director::getInstance()->replaceScene(title);
        frame();
        return title;
    }
    static ke::GLView* view() { return ke::Director::getInstance()->getOpenGLView(); }
    // A finger down and up on the control, a frame each.
    void tap(ke::Node* control) {
        const ke::Vec2 pixel = KeyCodeHelper::screenPoint(control);
        view()->handleTouchBegin(1, pixel.x, pixel.y);
        frame();
        view()->handleTouchEnd(1, pixel.x, pixel.y);
        frame();
    }
    // The packs laid over the title that are not on their way out.
    static std::vector<Package_pop*> openPacks(WelcometoGame* title) {
        std::vector<Package_pop*> packs;
        for (ke::Node* child : title->getChildren()) {
            auto* pack = dynamic_cast<Package_pop*>(child);
            if (pack && !pack->isClosing()) packs.push_back(pack);
        }
        return packs;
    }
    static int openPackKind(WelcometoGame* title) {
        const auto packs = openPacks(title);
        return packs.size() == 1 ? packs[0]->getKind() : 0;
    }
    int uploads() const { return uploadCount->uploads(); }

    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploadCount;
};
