/*
 * Drives the preparation pop-up in tests: it registers the screens, fills the save, opens the
 * pop-up and touches its nodes. setSave changes the Userdata singleton in memory and ends with
 * commitSave, which copies the fields to the UserDefault store that stored reads back. popup and
 * pack search the children afresh on every call, so they tell what is on the scene at that moment.
 */
#include "tests/game/screens/prep/PreparationFixture.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/BattleRegistration.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/screens/prep/PreparationRegistration.h"

void PreparationFixture::SetUp() {
    SceneTest::SetUp();
    useResources(resourcesRoot());
    PreparationRegistration::registerScreen();
    // Confirming starts the battle through its request.
    BattleRegistration::registerScreen();
}

void PreparationFixture::setSave(int stamina, int money, int battery, int hp, int energy, int time) {
    Userdata* save = Userdata::sharedUserdata();
    save->prop[8] = stamina;
    save->money = money;
    save->prop[1] = battery;
    save->prop[2] = hp;
    save->prop[3] = energy;
    save->prop[4] = time;
    commitSave();
}

void PreparationFixture::commitSave() {
    Userdata* save = Userdata::sharedUserdata();
    ke::UserDefault* store = ke::UserDefault::getInstance();
    // Each key entry carries a pointer to its field, so the loop writes whatever the save lists
    // without naming the fields here.
    for (const auto& key : save->intKeys()) store->setIntegerForKey(key.key, *key.field);
    for (const auto& key : save->boolKeys()) store->setBoolForKey(key.key, *key.field);
}

InGameLayer_PopScence* PreparationFixture::open(int level) {
    ke::Node* node = ScreenFlow::open(PreparationRequest{level}, scene(), InGameLayer_PopScence::Z_ORDER);
    advance(0.5f);
    // The cast gives null when no node was opened or it is of another type, so a test can check
    // the result.
    return dynamic_cast<InGameLayer_PopScence*>(node);
}

void PreparationFixture::tap(ke::Node* node) {
    ASSERT_NE(node, nullptr);
    // The point is taken once, so the release lands where the press did even if the node moves in
    // the frame between.
    const ke::Vec2 at = KeyCodeHelper::screenPoint(node);
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleTouchBegin(0, at.x, at.y);
    frame();
    view->handleTouchEnd(0, at.x, at.y);
    frame();
}

InGameLayer_PopScence* PreparationFixture::popup() const {
    for (ke::Node* child : scene()->getChildren())
        if (auto* found = dynamic_cast<InGameLayer_PopScence*>(child)) return found;
    return nullptr;
}

Package_pop* PreparationFixture::pack() const {
    InGameLayer_PopScence* layer = popup();
    if (!layer) return nullptr;
    for (ke::Node* child : layer->getChildren())
        if (auto* found = dynamic_cast<Package_pop*>(child)) return found;
    return nullptr;
}

int PreparationFixture::stored(const std::string& key) {
    // The default of -1 tells a key that was never written from a stored 0.
    return ke::UserDefault::getInstance()->getIntegerForKey(key, -1);
}
