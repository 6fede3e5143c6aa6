/*
 * Puts the battle's display on top of a lattice that only records what it is asked. startHud swaps
 * the recording field in, openPanel gives it a bar and opens that bar's panel, and key and tap
 * send events through the Director's view, then run a frame for them to take effect.
 */
#include "tests/game/battle/BattleHudFixture.h"

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/ScreenFlow.h"

bool RecordingHudField::describe(ke::Node* unit, BattleHudBar& bar) const {
    const auto it = bars.find(unit);
    if (it == bars.end()) return false;
    bar = it->second;
    return true;
}

void BattleHudFixture::SetUp() {
    BattleFixture::SetUp();
    useResources(std::string(KE_TEST_DIR) + "/fixtures/game/hud");
    ScreenFlow::addPopup<PauseListRequest>([this](const PauseListRequest&, ke::Node&) -> ke::Node* {
        ++pauseListsMade;
        return ke::Layer::create();
    });
}

void BattleHudFixture::TearDown() {
    // The factory set in SetUp captures this fixture, so it is replaced before the fixture goes
    // away.
    ScreenFlow::addPopup<PauseListRequest>(nullptr);
    BattleFixture::TearDown();
    // Balances the retain in openPanel, after the base has torn the battle down.
    for (ke::Node* unit : units) unit->release();
    units.clear();
}

void BattleHudFixture::startHud(int level) {
    start(level);
    auto field = std::make_unique<RecordingHudField>();
    // The display takes ownership below, so the raw pointer has to be fetched before the move.
    lattice = field.get();
    hud().setField(std::move(field));
}

BattleHud& BattleHudFixture::hud() {
    return *items()->getHud();
}

BattleFocus& BattleHudFixture::focus() {
    return hud().focus();
}

void BattleHudFixture::key(int code) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleKeyPressed(code);
    view->handleKeyReleased(code);
    frames(1);
}

void BattleHudFixture::tap(ke::Node* node) {
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    const ke::Vec2 pixel = KeyCodeHelper::screenPoint(node);
    view->handleTouchBegin(1, pixel.x, pixel.y);
    view->handleTouchEnd(1, pixel.x, pixel.y);
    frames(1);
}

ke::Node* BattleHudFixture::openPanel(const BattleHudBar& bar, const ke::Vec2& at) {
    ke::Node* unit = ke::Node::create();
    unit->retain();
    units.push_back(unit);
    // Entered before the panel opens, because describe returns false for a unit missing from the
    // map.
    lattice->bars[unit] = bar;
    items()->showOperateButton(unit, at);
    return unit;
}

void BattleHudFixture::setEnergy(int amount) {
    // Energy changes only by differences here, so it is first brought down by its whole current
    // amount.
    items()->reduceEnergyHp(items()->getEnergyHp());
    items()->plusEnergyHp(amount, ke::Vec2(0, 0));
}
