#include "game/battle/HudActions.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleHudButtons.h"
#include "game/battle/BattleResources.h"
#include "game/battle/ItemManager.h"
#include "game/host/JavaCall.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/player/Userdata.h"
#include "game/screens/VisibleRect.h"
#include "game/units/EnemyManager.h"

namespace {

HudActions::PauseListOpener pauseListOpener;

constexpr int COUNT_Z = 51;
constexpr int EFFECT_Z = 10;
constexpr int DATA_POINT_BOMB = 5;
constexpr int DATA_POINT_POTION = 6;
constexpr int DATA_POINT_POTION_CODE = 9008;

void playCue(int cue) {
    PersonalAudioEngine::sharedEngine()->playMusic(cue);
}

void addParticles(ke::Node* layer, const char* file, const ke::Vec2& at, float duration) {
    ke::ParticleSystem* particles = ke::ParticleSystem::create(file);
    if (!particles) return;
    particles->setAutoRemoveOnFinish(true);
    if (duration > 0) particles->setDuration(duration);
    particles->setPosition(at);
    layer->addChild(particles, EFFECT_Z);
}

}  // namespace

void HudActions::setPauseListOpener(PauseListOpener opener) {
    pauseListOpener = std::move(opener);
}

HudActions::HudActions(BattleHud& hud, ke::Node* layer) : m_hud(hud), m_layer(layer) {
    buildBombCount();
    buildPotion();
    showCounts();
}

void HudActions::buildBombCount() {
    ke::Sprite* back = ke::Sprite::create("bomb_num_bg.png");
    if (!back) return;
    back->setPosition(VisibleRect::rightBottom() + ke::Vec2(-20, 98));
    m_layer->addChild(back, COUNT_Z);
    m_bombCount = ke::Label::createWithCharMap("num_top.png", 18, 28, '0');
    if (!m_bombCount) return;
    m_bombCount->setPosition(14, 15);
    m_bombCount->setScale(0.6f);
    back->addChild(m_bombCount);
}

void HudActions::buildPotion() {
    const ke::Vec2 at(VisibleRect::center().x, VisibleRect::bottom().y + 45);
    if (ke::Sprite* back = ke::Sprite::create("addhp_bg.png")) {
        back->setPosition(at);
        m_layer->addChild(back, 4);
    }
    m_potionButton = ke::MenuItemImage::create("addhp_btn.png", "addhp_btn.png",
                                               [this](ke::Ref* sender) { m_hud.menuCallback(sender); });
    if (m_potionButton) {
        m_potionButton->setPosition(at);
        ke::Menu* menu = ke::Menu::create();
        menu->setPosition(ke::Vec2(0, 0));
        menu->addChild(m_potionButton);
        m_layer->addChild(menu, 5);
    } else {
        ke::log("Battle: no button addhp_btn.png");
    }
    m_potionCount = ke::Label::createWithCharMap("font10.png", 18, 27, '0');
    if (m_potionCount) {
        m_potionCount->setPosition(VisibleRect::center().x, VisibleRect::bottom().y + 15);
        m_layer->addChild(m_potionCount, 5);
    }
}

void HudActions::showCounts() {
    Userdata* save = Userdata::sharedUserdata();
    if (m_bombCount) m_bombCount->setString(std::to_string(save->prop[5]));
    if (m_potionCount) m_potionCount->setString(std::to_string(save->propHp));
}

void HudActions::openPack(int kind, int z, int tag) {
    m_hud.items().openPack(kind, z, tag);
}

void HudActions::bomb() {
    playCue(MUSIC_BUTTON2);
    m_layer->scheduleOnce([this](float dt) { bombExplisionAll(dt); }, 0.1f, "bombExplisionAll");
}

void HudActions::bombExplisionAll(float) {
    ItemManager& items = m_hud.items();
    if (Userdata::sharedUserdata()->updateBomb(-1)) {
        addParticles(m_layer, "bomb_explosion_all.plist", VisibleRect::center(), 0);
        playCue(MUSIC_BIG_EXPLOSION);
        m_layer->scheduleOnce([this](float dt) { bombExplisionSmall(dt); }, 0.5f, "bombExplisionSmall");
        return;
    }
    items.gamePause();
    openPack(PACK_BOMB, 10, TAG_PACK);
    if (ke::MenuItemImage* button = m_hud.buttons().bomb) button->setEnabled(false);
}

void HudActions::bombExplisionSmall(float) {
    bombUpdate();
}

void HudActions::bombUpdate() {
    showCounts();
    if (EnemyManager* enemies = m_hud.enemies()) enemies->removeAllEnemy();
    ItemManager& items = m_hud.items();
    items.setUsebombCount(items.getUsebombCount() + 1);
    JavaCall::send_datapoint(BattleResources::itemDataPoint(Userdata::sharedUserdata()->levelMode),
                             DATA_POINT_BOMB, 1);
}

void HudActions::bombUpdate2() {
    showCounts();
    if (ke::MenuItemImage* button = m_hud.buttons().bomb) button->setEnabled(true);
}

void HudActions::potion() {
    ItemManager& items = m_hud.items();
    // Once the crystal is gone only a revival brings it back; a potion would be spent for nothing.
    if (items.getCrystalHp() == 0) return;
    if (Userdata::sharedUserdata()->updateYaoshui(-1)) {
        items.fillCrystalHp();
        showCounts();
        items.runOpenWing();
        addParticles(m_layer, "addhp.plist", ke::Vec2(VisibleRect::center().x, VisibleRect::bottom().y + 210),
                     2.0f);
        JavaCall::send_datapoint(DATA_POINT_POTION_CODE, DATA_POINT_POTION, 1);
    } else {
        items.gamePause();
        openPack(PACK_POTION, 20, TAG_PACK);
    }
}

void HudActions::addTime() {
    // A lost crystal ends the battle whatever the clock shows, so a minute would be bought for nothing.
    if (m_hud.items().getCrystalHp() == 0) return;
    playCue(MUSIC_BUTTON3);
    m_hud.items().gamePause();
    openPack(PACK_ADD_TIME, 10, -1);
}

void HudActions::menu() {
    openPauseList();
    playCue(MUSIC_BUTTON2);
}

void HudActions::openPauseList() {
    ke::Node* scene = m_hud.items().getParent();
    if (!scene || scene->getChildByTag(TAG_PAUSE_LIST)) return;
    ke::AudioEngine::getInstance()->pauseBackgroundMusic();
    m_hud.items().gamePause();
    if (pauseListOpener) {
        if (ke::Node* list = pauseListOpener()) scene->addChild(list, PAUSE_LIST_Z, TAG_PAUSE_LIST);
    } else {
        ke::log("Battle: the pause list cannot be shown here");
    }
    // The flag stays, so that leaving the list can bring double speed back.
    if (m_hud.items().getIsSpeedUp()) ke::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}
