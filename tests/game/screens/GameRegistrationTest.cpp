/*
 * Checks that requests, once the whole game is registered, lead to the scene or popup class meant
 * for them. The fixture registers everything before a test and afterwards sets null factories for
 * the requests it lists, since registrations outlast a test. Scenes are made twice, from the typed
 * request and from its text, and must have a state dumper as well; popups are opened on a parent
 * and must become its child. The battle's own popups need a running battle to hang on, so they are
 * tested apart.
 */
#include "game/screens/GameRegistration.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/screens/board/NoticeLayer.h"
#include "game/screens/draw/CardScene.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/screens/pause/ListLayer.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/screens/prep/PreparationStage.h"
#include "game/screens/result/GameEnd.h"
#include "game/screens/shop/PopScene.h"
#include "game/screens/shop/ShopScene.h"
#include "game/screens/strengthen/StrengthenScene.h"
#include "game/screens/title/WelcometoGame.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// Clears the scene and the popup entry alike, so the caller need not know which one a request
// uses; PreparationRequest has both.
template <class Request>
void forget() {
    ScreenFlow::addScene<Request>(nullptr);
    ScreenFlow::addPopup<Request>(nullptr);
}

// The whole game registered, on the shipped resources, the way the hosts start it.
class GameRegistrationTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        useResources(resourcesRoot());
        DataInit::sharedData()->updateGuide(false);
        GameRegistration::registerAll();
    }
    // The other tests in this program register only the screens they look at.
    void TearDown() override {
        forget<TitleRequest>();
        forget<LevelMapRequest>();
        forget<BattleRequest>();
        forget<ShopRequest>();
        forget<StrengthenRequest>();
        forget<CardDrawRequest>();
        forget<PreparationRequest>();
        forget<PurchaseRequest>();
        forget<NoticeBoardRequest>();
        forget<PauseListRequest>();
        // The base goes last, the reverse of SetUp, so the entries are cleared while the fixture
        // they were made under still stands.
        BattleFixture::TearDown();
    }

    // The request's scene, made from the request and from its text, is a `Screen` both ways, and
    // its state dump names it.
    template <class Screen, class Request>
    static void expectScene(const Request& request) {
        // Puts the request's text into each failure below, which would otherwise only point into
        // this shared helper.
        SCOPED_TRACE(textOf(request));
        ke::Scene* made = ScreenFlow::create(request);
        EXPECT_NE(dynamic_cast<Screen*>(made), nullptr);
        ke::Scene* byText = ke::SceneRegistry::getInstance().create(textOf(request));
        // Fatal, unlike the check on `made`, because `byText` is dereferenced next; a null or a
        // wrong class ends the helper here.
        ASSERT_NE(dynamic_cast<Screen*>(byText), nullptr);
        // typeid of the dereferenced pointer gives the class of the object really made, not
        // ke::Scene, so the dumper is looked up under the concrete screen's name.
        const std::string name = ke::StateDumpRegistry::className(typeid(*byText));
        EXPECT_TRUE(ke::StateDumpRegistry::getInstance().has(name)) << name;
    }

    // Opens the request on `parent` and expects a `Popup` directly under it. The z order of 10 is
    // only handed on; its effect is not checked here.
    template <class Popup, class Request>
    static void expectPopup(const Request& request, ke::Node* parent) {
        SCOPED_TRACE(textOf(request));
        ke::Node* made = ScreenFlow::open(request, parent, 10);
        ASSERT_NE(dynamic_cast<Popup*>(made), nullptr);
        EXPECT_EQ(made->getParent(), parent);
    }
};

TEST_F(GameRegistrationTest, EveryScreenRequestReachesItsScreen) {
    expectScene<WelcometoGame>(TitleRequest{});
    expectScene<LevelMapScene>(LevelMapRequest{.level = 12, .openPreparation = true});
    expectScene<LevelMapScene>(LevelMapRequest{});
    expectScene<ShopScene>(ShopRequest{Origin::FROM_RESULT});
    expectScene<StrengthenScene>(StrengthenRequest{12});
    expectScene<CardScene>(CardDrawRequest{});
    expectScene<PreparationStage>(PreparationRequest{3});
    expectScene<GameScene>(BattleRequest{.level = 2, .addTime = true});
}

// PreparationRequest made a PreparationStage as a scene in the test above; opened as a popup, the
// same request must give an InGameLayer_PopScence.
TEST_F(GameRegistrationTest, EveryPopupRequestReachesItsPopup) {
    ke::Scene* stage = ke::Scene::create();
    ke::Director::getInstance()->runWithScene(stage);
    expectPopup<InGameLayer_PopScence>(PreparationRequest{3}, stage);
    expectPopup<PopScene>(PurchaseRequest{.kind = 4}, stage);
    expectPopup<NoticeLayer>(NoticeBoardRequest{}, stage);
}

TEST_F(GameRegistrationTest, TheBattlesRequestsReachItsPacksPauseListAndResult) {
    ke::Scene* battle = ScreenFlow::create(BattleRequest{.level = 1});
    ASSERT_NE(battle, nullptr);
    ke::Director::getInstance()->runWithScene(battle);
    frames(1);
    // The item manager is read from GameScene's static member only once the battle runs and has
    // had a frame; the assertion keeps a null from being used as a parent.
    ItemManager* controller = GameScene::m_itemManager;
    ASSERT_NE(controller, nullptr);
    expectPopup<Package_pop>(PackRequest{2}, controller);
    expectPopup<ListLayer>(PauseListRequest{}, battle);
    // Has to be open before the dump below, which is expected to report this result's type.
    expectPopup<GameEnd>(ResultRequest{GAME_END_LOST}, battle);
    // The battle's dump carries the result screen: the one dumper of the battle knows it.
    const auto state = nlohmann::json::parse(ke::StateDumpRegistry::getInstance().dump("GameScene", battle));
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["result"]["type"], GAME_END_LOST) << state.dump();
}

}  // namespace
