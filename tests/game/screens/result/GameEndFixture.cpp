#include "tests/game/screens/result/GameEndFixture.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/ReadJson.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"
#include "game/screens/result/GameEnd.h"
#include "game/screens/result/ResultRegistration.h"

namespace {

// The screens the result screen leads to stand in as empty scenes, noting their requests; with
// `noted` null, nobody makes them.
template <class Request>
void standIn(std::vector<std::string>* noted) {
    if (!noted) {
        ScreenFlow::addScene<Request>(nullptr);
        return;
    }
    // The factory keeps a copy of the pointer, so the list it points to must live as long as the
    // factory stays registered.
    ScreenFlow::addScene<Request>([noted](const Request& request) -> ke::Scene* {
        noted->push_back(textOf(request));
        return ke::Scene::create();
    });
}

void standInForTheScreensLeadTo(std::vector<std::string>* noted) {
    standIn<LevelMapRequest>(noted);
    standIn<TitleRequest>(noted);
    standIn<ShopRequest>(noted);
    standIn<StrengthenRequest>(noted);
}

}  // namespace

std::vector<std::string>& GameEndFixture::requests() {
    // The scene registry outlives the test, so what its factories saw is kept here.
    static std::vector<std::string> made;
    return made;
}

void GameEndFixture::SetUp() {
    BattleFixture::SetUp();
    useResources(resourcesRoot());
    uploadCount = std::make_unique<UploadCount>(*host);
    ResultRegistration::registerScreen();
    // The list is static and still holds the requests of the test before, so it is emptied for
    // each test.
    requests().clear();
    standInForTheScreensLeadTo(&requests());
}

void GameEndFixture::TearDown() {
    standInForTheScreensLeadTo(nullptr);
    // The counter was built on the host after the base set-up, so it goes before the base
    // tear-down.
    uploadCount.reset();
    BattleFixture::TearDown();
}

void GameEndFixture::finish(int level, GAME_END_TYPE type, int tasks, bool crystalTouched) {
    start(level);
    // The loop stops at two tasks, since the third star is earned by the crystal. With tasks = 3
    // it completes tasks 1 and 2, and runWinStar below does the rest.
    for (int n = 1; n <= tasks && n <= 2; ++n) items()->completeTask(ReadJson::parseTask(level, n));
    // The damage comes before runWinStar, so that the step for the third star meets a crystal
    // already one point down.
    if (crystalTouched) items()->reduceCrystalHp(1);
    if (tasks == 3) items()->runWinStar();
    endBattle(type);
}

void GameEndFixture::endBattle(GAME_END_TYPE type) {
    // The battle reaches its result the way it does in play: by a win, or by a time-out's offer.
    if (type == GAME_END_WON) {
        items()->setIsLevelWon(true);
    } else {
        items()->changeState(BattleEvent::TIME_UP);
        items()->timeEndToGameover();
    }
    items()->toEndLyaer(type);
}

GameEnd* GameEndFixture::result() const {
    for (ke::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GameEnd*>(child)) return screen;
    }
    return nullptr;
}

void GameEndFixture::key(int code) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleKeyPressed(code);
    // Press and release both arrive before the one frame that follows, so a single call is a whole
    // key stroke.
    view->handleKeyReleased(code);
    frames(1);
}

void GameEndFixture::tap(ke::Node* node) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 pixel = KeyCodeHelper::screenPoint(node);
    view->handleTouchBegin(1, pixel.x, pixel.y);
    view->handleTouchEnd(1, pixel.x, pixel.y);
    frames(1);
}

std::vector<std::vector<int>> GameEndFixture::resultPoints() const {
    std::vector<std::vector<int>> points;
    for (const std::vector<int>& point : host->dataPoints()) {
        // The first number of a point is its code. Both ends of the range count, and the points
        // keep the order in which they were sent.
        if (point[0] >= 9004 && point[0] <= 9011) points.push_back(point);
    }
    return points;
}

int GameEndFixture::pictures(const ke::Node* parent, const char* file) {
    const ke::Texture2D* texture = ke::TextureCache::getInstance()->addImage(file);
    int count = 0;
    for (const ke::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const ke::Sprite*>(child);
        // Sprites are matched by texture pointer against the cache's texture for the file. A child
        // that is no sprite adds 0, and grandchildren are not looked at.
        count += sprite && sprite->getTexture() == texture;
    }
    return count;
}

std::vector<std::string> GameEndFixture::numbers(const ke::Node* parent) {
    std::vector<std::string> texts;
    for (const ke::Node* child : parent->getChildren()) {
        const auto* label = dynamic_cast<const ke::Label*>(child);
        if (label && label->isCharMap()) texts.push_back(label->getString());
    }
    return texts;
}
