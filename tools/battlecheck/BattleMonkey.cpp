#include "tools/battlecheck/BattleMonkey.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/navigation/FocusButton.h"
#include "game/navigation/KeyCodes.h"
#include "game/packs/Package_pop.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr int TOUCH_ID = 5;
constexpr float WIDTH = 540;
constexpr float HEIGHT = 960;
// The potion button, at the bottom middle.
constexpr float POTION_Y = 45;

// Every key the battle, its packs, its list and its result screen answer, and a few they do not.
const int KEYS[] = {
    KeyCodes::LEFT,        KeyCodes::RIGHT,       KeyCodes::UP,           KeyCodes::DOWN,
    KeyCodes::DPAD_LEFT,   KeyCodes::DPAD_RIGHT,  KeyCodes::DPAD_UP,      KeyCodes::DPAD_DOWN,
    KeyCodes::DPAD_CENTER, KeyCodes::ENTER,       KeyCodes::KEYPAD_ENTER, KeyCodes::BACK,
    KeyCodes::TAB,         KeyCodes::MENU,        KeyCodes::LETTER_X,     KeyCodes::DIGIT_1,
    KeyCodes::DIGIT_1 + 1, KeyCodes::DIGIT_1 + 2, KeyCodes::DIGIT_1 + 3,  KeyCodes::DIGIT_1 + 4,
    KeyCodes::DIGIT_1 + 5, KeyCodes::DIGIT_7,     KeyCodes::DIGIT_7 + 1};

bool onShow(const ke::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void collectButtons(ke::Node* node, std::vector<ke::Node*>& found) {
    if (!node->isVisible()) return;
    if (dynamic_cast<ke::MenuItem*>(node) || dynamic_cast<FocusButton*>(node)) found.push_back(node);
    for (ke::Node* child : node->getChildren()) collectButtons(child, found);
}

bool packOpen() {
    const ItemManager* items = GameScene::m_itemManager;
    if (!items) return false;
    for (ke::Node* child : items->getChildren()) {
        if (dynamic_cast<Package_pop*>(child)) return true;
    }
    return false;
}

ke::GLView* view() {
    return ke::Director::getInstance()->getOpenGLView();
}

}  // namespace

BattleMonkey::BattleMonkey(unsigned seed) : m_random(seed) {
    const double kills[] = {0.0, 1.0 / 1200, 1.0 / 300, 0.0};
    const int help = roll(4);
    m_kills = kills[help];
    // The last kind kills nothing, plays with the strongest crystal and keeps it alive with potions,
    // so its battles tend to outlast their clocks.
    m_strongCrystal = help == 3;
}

int BattleMonkey::roll(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(m_random);
}

bool BattleMonkey::chance(double p) {
    return std::bernoulli_distribution(p)(m_random);
}

ke::Vec2 BattleMonkey::anyPoint() {
    return ke::Vec2(std::uniform_real_distribution<float>(0, WIDTH)(m_random),
                    std::uniform_real_distribution<float>(0, HEIGHT)(m_random));
}

ke::Vec2 BattleMonkey::somethingOnScreen() {
    std::vector<ke::Node*> buttons;
    if (ke::Scene* scene = ke::Director::getInstance()->getRunningScene()) collectButtons(scene, buttons);
    if (buttons.empty()) return anyPoint();
    ke::Node* button = buttons[static_cast<std::size_t>(roll(static_cast<int>(buttons.size())))];
    const ke::Node* parent = button->getParent();
    return parent && onShow(button) ? parent->convertToWorldSpace(button->getPosition()) : anyPoint();
}

void BattleMonkey::act() {
    if (m_gesture == Gesture::DRAG) {
        continueDrag();
        return;
    }
    if (!chance(0.06)) return;
    // Most players go back into the battle from its pause list: whole battles get played.
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    if (scene && scene->getChildByTag(HudActions::TAG_PAUSE_LIST) && chance(0.98)) {
        press(KeyCodes::BACK);
        return;
    }
    // Offers are declined more often than taken, or the add-time pack would keep every clock from
    // running out.
    if (packOpen() && chance(0.6)) {
        press(KeyCodes::BACK);
        return;
    }
    const int what = roll(100);
    if (what < 35) {
        tap(somethingOnScreen());
    } else if (what < 50) {
        tap(anyPoint());
    } else if (what < 70) {
        startDrag();
    } else {
        pressKey();
    }
}

void BattleMonkey::tap(const ke::Vec2& at) {
    const ke::Vec2 pixel = view()->pointToPixel(at);
    view()->handleTouchBegin(TOUCH_ID, pixel.x, pixel.y);
    view()->handleTouchEnd(TOUCH_ID, pixel.x, pixel.y);
}

void BattleMonkey::pressKey() {
    press(KEYS[roll(static_cast<int>(std::size(KEYS)))]);
}

void BattleMonkey::press(int key) {
    view()->handleKeyPressed(key);
    view()->handleKeyReleased(key);
}

// A finger put down over the field and dragged sideways for a few frames, which is how bars are built.
void BattleMonkey::startDrag() {
    m_at = ke::Vec2(std::uniform_real_distribution<float>(60, 480)(m_random),
                    std::uniform_real_distribution<float>(200, 780)(m_random));
    m_step = std::uniform_real_distribution<float>(-40, 40)(m_random);
    m_framesLeft = 2 + roll(8);
    m_gesture = Gesture::DRAG;
    const ke::Vec2 pixel = view()->pointToPixel(m_at);
    view()->handleTouchBegin(TOUCH_ID, pixel.x, pixel.y);
}

void BattleMonkey::continueDrag() {
    m_at.x += m_step;
    const ke::Vec2 pixel = view()->pointToPixel(m_at);
    if (--m_framesLeft > 0) {
        view()->handleTouchMove(TOUCH_ID, pixel.x, pixel.y);
        return;
    }
    view()->handleTouchEnd(TOUCH_ID, pixel.x, pixel.y);
    m_gesture = Gesture::NONE;
}

void BattleMonkey::help() {
    const ItemManager* items = GameScene::m_itemManager;
    if (m_strongCrystal && items && items->getCrystalHp() * 10 < items->getMaxCrystalHp() * 4 && chance(0.05))
        tap(ke::Vec2(WIDTH / 2, POTION_Y));
    if (m_kills <= 0 || !GameScene::m_enemyManager) return;
    for (Enemy* enemy : GameScene::m_enemyManager->getEnemies()) {
        // Through the enemy's own damage, which a frozen or ended battle ignores.
        if (chance(m_kills)) enemy->reduceHp(enemy->getEnemyHp());
    }
}
