#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/scene/Layer.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/navigation/FocusItems.h"
#include "game/screens/prep/PropReservation.h"
#include "game/tutorial/GuideFocus.h"

namespace ke {
class Event;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace ke

class GoldCounterLayer;
class InGameLayer;
struct PackGrantResult;

// The pop-up before a level: the level, the player's grades beside the suggested ones, stamina with
// its countdown, gold, and three props to reserve for the battle. Confirming spends 5 stamina (or a
// free start) and starts the battle with the reserved props; closing gives every reservation back.
class InGameLayer_PopScence : public ke::Layer, public GuideFocus {
  public:
    // The props in the order GameScene takes their flags.
    enum Prop { BATTERY = 1, HP = 2, ENERGY = 3, TIME = 4 };
    static constexpr int PROP_PRICE = 600;
    static constexpr int TIME_PRICE = 2000;
    static constexpr int LEVEL_COST = 5;
    static constexpr int Z_ORDER = 10;
    static constexpr int PACK_TAG = 98;
    static constexpr int STAMINA_PACK = 7;
    static constexpr int GOLD_PACK = 8;
    static constexpr float RAISE = 30;
    static constexpr float SLIDE_DISTANCE = 1000;

    // Focus names, compared by identity: one definition for every user.
    static const char* const FOCUS_ADD_STAMINA;
    static const char* const FOCUS_STRENGTHEN;
    static const char* const FOCUS_LEFT_SLOT;
    static const char* const FOCUS_HP_SLOT;
    static const char* const FOCUS_TIME_SLOT;
    static const char* const FOCUS_ADD_GOLD;
    static const char* const FOCUS_MORE_PROPS;
    static const char* const FOCUS_CONFIRM;
    static const char* const FOCUS_CLOSE;

    static InGameLayer_PopScence* create();
    bool init() override;
    ~InGameLayer_PopScence() override;

    void setLevel(int level) { m_level = level; }
    int getLevel() const { return m_level; }
    // Builds the part of the pop-up that depends on the level; call after setLevel.
    void setTitle();

    void yesButton(ke::Ref* sender);
    void noButton(ke::Ref* sender);
    void Menu_sp1(ke::Ref* sender);
    void Menu_sp2(ke::Ref* sender);
    void Menu_sp3(ke::Ref* sender);
    void Menu_sp4(ke::Ref* sender);
    void Menu_str(ke::Ref* sender);
    void Menu_moreprop(ke::Ref* sender);
    void menu_add1(ke::Ref* sender);
    void menu_add_money(ke::Ref* sender);
    void gameStep1(float dt);
    void onenter();

    void check_select_char_and_select();
    void select_item(ke::Node* container, ke::Node* item);
    void setListenerKeyBoard();
    bool focusControlAt(const ke::Vec2& worldPoint) override;

    // For the state dump and tests.
    const PropReservation& reservation(int prop) const { return m_slots[prop - 1]; }
    // The prop the left slot offers: energy or battery, by the level's settings.
    int getLeftProp() const { return m_leftProp; }
    int getStamina() const { return m_stamina; }
    int getGold() const { return m_gold; }
    const char* getFocus() const { return m_grid.getFocus(); }
    bool isClosing() const { return m_closing; }
    bool hasStarted() const { return m_started; }
    ke::Node* getContent() const { return m_content; }
    ke::Node* getFocusFrame() const;
    ke::Label* getStaminaLabel() const { return m_staminaLabel; }
    ke::Label* getCountdownLabel() const { return m_countdownLabel; }
    GoldCounterLayer* getGoldCounter() const { return m_goldCounter; }
    ke::Node* getButton(const char* focusName) const { return m_items.getItem(focusName); }
    // The check mark and stock count of a prop's slot, nullptr for a prop without a slot.
    ke::Sprite* getCheckMark(int prop) const;
    ke::Label* getStockLabel(int prop) const;

  private:
    struct SlotNodes {
        ke::Sprite* check = nullptr;
        ke::Label* stock = nullptr;
    };

    InGameLayer_PopScence();

    void buildFixedLayout();
    void buildGrades();
    void buildSlots();
    void buildSlot(int column, int prop, const char* focusName);
    void buildFocusGrid();
    // The buttons stack with the pictures around them, so each z-order has a menu of its own; the
    // slots' buttons (z −1 here) lie between the slot pictures and their contents.
    ke::Menu* menuAt(int z);
    ke::MenuItemImage* addButton(const char* normal, const char* pressed, const ke::Vec2& at, int z,
                                 void (InGameLayer_PopScence::*handler)(ke::Ref*), const char* focusName);
    void addGlow(ke::Node* button);
    void catchUpStamina();
    void writeStamina(int stamina);
    void restartRegeneration(int64_t now);
    void showStamina();
    void showSlot(int prop);
    void showGold();
    void pressSlot(int prop);
    // The tour's next step on the level map once the slot of `prop` was pressed.
    void followSlotTour(int prop);
    // The level map under the pop-up, nullptr where it stands on another screen.
    InGameLayer* levelMap() const;
    bool gateTourRuns() const;
    void giveEverythingBack();
    void openPack(int kind, int tag);
    void onPackGranted(const PackGrantResult& result);
    void slideIn();
    void slideOut();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    bool acceptsInput() const { return !m_closing && !m_started; }
    void onClose(ke::Ref* sender);

    int m_level = 0;
    int m_leftProp = BATTERY;
    int m_gold = 0;
    int m_stamina = 0;
    int64_t m_lastStep = 0;
    bool m_titled = false;
    bool m_closing = false;
    bool m_started = false;
    std::array<PropReservation, 4> m_slots;
    std::array<SlotNodes, 4> m_slotNodes;

    ke::Node* m_content = nullptr;
    std::map<int, ke::Menu*> m_menus;
    ke::Menu* m_slotMenu = nullptr;
    ke::Label* m_staminaLabel = nullptr;
    ke::Sprite* m_infiniteMark = nullptr;
    ke::Label* m_countdownLabel = nullptr;
    ke::MenuItemImage* m_addStamina = nullptr;
    GoldCounterLayer* m_goldCounter = nullptr;

    FocusGrid m_grid;
    FocusItems m_items;
    std::unique_ptr<FocusFrame> m_focus;
};
