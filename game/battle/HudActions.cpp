/*
 * Carries out the player's bomb, potion, extra time and pause presses and shows how many bombs and
 * potions are left. Each action first asks the item manager whether the battle takes that input
 * now. Bomb and potion are then drawn from the save, and when that fails a pack is offered
 * instead. A bomb runs in timed steps, from the press through the blast to the removal of the
 * enemies, whereas a potion works within the call.
 */
#include "game/battle/HudActions.h"

#include <string>

#include "engine/base/Log.h"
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
#include "game/layout/VisibleRect.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/Userdata.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr int COUNT_Z = 51;
constexpr int EFFECT_Z = 10;
constexpr int DATA_POINT_BOMB = 5;
constexpr int DATA_POINT_POTION = 6;

// A duration of 0 keeps the one from the particle file. The effect removes itself when it ends, so
// no pointer is kept, and a missing file costs just the effect.
void addParticles(ke::Node* layer, const char* file, const ke::Vec2& at, float duration) {
    ke::ParticleSystem* particles = ke::ParticleSystem::create(file);
    if (!particles) return;
    particles->setAutoRemoveOnFinish(true);
    if (duration > 0) particles->setDuration(duration);
    particles->setPosition(at);
    layer->addChild(particles, EFFECT_Z);
}

}  // namespace

// The labels have to exist before showCounts() fills them; a label whose picture is missing is
// skipped there.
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
    // The number is a child of its backing, so its position is relative to that picture, and
    // without the backing no number is made.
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
        // With the menu at the origin, the button's position means the same as that of the
        // backing, which sits directly on the layer.
        menu->setPosition(ke::Vec2(0, 0));
        menu->addChild(m_potionButton);
        m_layer->addChild(menu, 5);
    } else {
        ke::log("Battle: no button addhp_btn.png");
    }
    // The count goes on the layer rather than on the button, so it is shown even when the button
    // could not be made.
    m_potionCount = ke::Label::createWithCharMap("font10.png", 18, 27, '0');
    if (m_potionCount) {
        m_potionCount->setPosition(VisibleRect::center().x, VisibleRect::bottom().y + 15);
        m_layer->addChild(m_potionCount, 5);
    }
}

// The labels do not follow the save by themselves; this has to be called after each change of the
// stock.
void HudActions::showCounts() {
    Userdata* save = Userdata::sharedUserdata();
    if (m_bombCount) m_bombCount->setString(std::to_string(save->prop[5]));
    if (m_potionCount) m_potionCount->setString(std::to_string(save->propHp));
}

void HudActions::openPack(int kind, int z, int tag) {
    // The pack opens only if the battle's state accepts the offer, so no pack appears while the
    // state refuses it.
    if (m_hud.items().changeState(BattleEvent::OFFER_OPENED, kind)) m_hud.items().openPack(kind, z, tag);
}

void HudActions::bomb() {
    if (!m_hud.items().takes(BattleInput::BOMB)) return;
    playCue(MUSIC_BUTTON2);
    // The callback holds this object's address, so the object must still be there when the layer
    // runs it.
    m_layer->scheduleOnce([this](float dt) { bombExplisionAll(dt); }, 0.1f, "bombExplisionAll");
}

void HudActions::bombExplisionAll(float) {
    ItemManager& items = m_hud.items();
    // The battle may have ended in the moment between the press and the blast: nothing is spent then.
    if (!items.takes(BattleInput::BOMB)) return;
    // A true result means a bomb was taken from the save; otherwise there is no blast and the bomb
    // pack is offered.
    if (Userdata::sharedUserdata()->updateBomb(-1)) {
        addParticles(m_layer, "bomb_explosion_all.plist", VisibleRect::center(), 0);
        playCue(MUSIC_BIG_EXPLOSION);
        // The enemies go half a second into the blast, about 0.6 seconds after the press.
        m_layer->scheduleOnce([this](float dt) { bombExplisionSmall(dt); }, 0.5f, "bombExplisionSmall");
        return;
    }
    openPack(PACK_BOMB, 10, TAG_PACK);
}

void HudActions::bombExplisionSmall(float) {
    bombUpdate();
}

// The label drops here, together with the enemies, although the bomb left the save when the blast
// began. The use is counted even if there is no enemy manager to clear.
void HudActions::bombUpdate() {
    showCounts();
    if (EnemyManager* enemies = m_hud.enemies()) enemies->removeAllEnemy();
    ItemManager& items = m_hud.items();
    items.setUsebombCount(items.getUsebombCount() + 1);
    JavaCall::send_datapoint(BattleResources::itemDataPoint(Userdata::sharedUserdata()->levelMode),
                             DATA_POINT_BOMB, 1);
}

// The bomb button comes back with the battle's phase once the pack is answered.
void HudActions::bombUpdate2() {
    showCounts();
}

void HudActions::potion() {
    ItemManager& items = m_hud.items();
    if (!items.takes(BattleInput::POTION)) return;
    // The potion is paid for first; the crystal is filled only when the save gave one up.
    if (Userdata::sharedUserdata()->updateYaoshui(-1)) {
        items.fillCrystalHp();
        showCounts();
        items.runOpenWing();
        // Unlike the bomb's effect, this one has its length set here, to two seconds.
        addParticles(m_layer, "addhp.plist", ke::Vec2(VisibleRect::center().x, VisibleRect::bottom().y + 210),
                     2.0f);
        JavaCall::send_datapoint(BattleResources::itemDataPoint(Userdata::sharedUserdata()->levelMode),
                                 DATA_POINT_POTION, 1);
    } else {
        openPack(PACK_POTION, 20, TAG_PACK);
    }
}

// There is no stock of extra time to draw on, so an accepted press leads straight to the offer.
void HudActions::addTime() {
    if (!m_hud.items().takes(BattleInput::ADD_TIME)) return;
    playCue(MUSIC_BUTTON3);
    openPack(PACK_ADD_TIME, 10, -1);
}

void HudActions::menu() {
    if (!m_hud.items().takes(BattleInput::MENU)) return;
    openPauseList();
    playCue(MUSIC_BUTTON2);
}

void HudActions::openPauseList() {
    // The list is added to the parent of the item manager, beside the managers, so that it is not
    // part of the layer it covers. Without a parent there is nowhere to put it, and the battle
    // goes on.
    ke::Node* scene = m_hud.items().getParent();
    // Asks again although menu() has just done so, so the method keeps the rule for other callers
    // as well.
    if (!scene || !m_hud.items().takes(BattleInput::MENU)) return;
    ke::Node* list = ScreenFlow::build(PauseListRequest{}, *scene);
    // Without a list to lead back out, freezing the battle would end it: it goes on instead.
    if (!list) return;
    // The list's phase freezes the scene and runs it at normal speed; the speed flag stays for after.
    m_hud.items().changeState(BattleEvent::MENU_OPENED);
    // Comes after the list is known to exist, so a failed build leaves the music playing.
    ke::AudioEngine::getInstance()->pauseBackgroundMusic();
    scene->addChild(list, PAUSE_LIST_Z, TAG_PAUSE_LIST);
}
