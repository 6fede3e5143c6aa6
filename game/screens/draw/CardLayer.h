#pragma once

#include <array>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Event;
class LayerColor;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
}  // namespace ke

class GoldCounterLayer;

// The card draw: one card for 1000 gold or a sheet of nine for 8100, dealt face up one after the
// other. Props, chips and stamina go into the save the moment a card is dealt, so leaving at any
// time keeps them; gold prizes wait on the table until the cards are taken, drawn again or the
// screen is left.
class CardLayer : public ke::Layer {
  public:
    static constexpr int ONE_PRICE = 1000;
    static constexpr int SHEET_PRICE = 8100;
    static constexpr int MODE_NONE = 0;
    static constexpr int MODE_ONE = 1;
    static constexpr int MODE_SHEET = 10;
    static constexpr int MENU_MAIN = 1;
    static constexpr int MENU_RESULT = 2;
    static constexpr int PACK_GOLD = 8;
    static constexpr int PACK_Z = 10;

    static constexpr char DANCHOU_ANNIU[] = "danchou_anniu";
    static constexpr char SHILIAN_ANNIU[] = "shilian_anniu";
    static constexpr char ANAGIN_ANNIU[] = "anagin_anniu";
    static constexpr char YES_ANNIU[] = "yes_anniu";
    static constexpr char GUANBI_ANNIU[] = "guanbi_anniu";

    static ke::Scene* CreateScene();
    static CardLayer* create();
    bool init() override;

    void Menu_One_button(ke::Ref* sender);
    void Menu_Ten_button(ke::Ref* sender);
    void Menu_Get(ke::Ref* sender);
    void Menu_again(ke::Ref* sender);
    void Menu_Close_button(ke::Ref* sender);

    void create_prop(int position);
    void Call_next();
    void One_create_prop();
    void One_Call_next();
    void change_menu(int mode);

    int getDrawMode() const { return m_drawMode; }
    int getPendingGold() const { return m_pendingGold; }
    // The prize number of the single card (position 0) or of a sheet position 1..9.
    int getCardNumber(int position) const { return m_numbers[position]; }
    bool isCardRare(int position) const { return m_rare[position]; }
    // The card node of a position while it is on the table, else nullptr.
    ke::Sprite* getCard(int position) const { return m_cards[position].frame; }
    int getDealtCount() const;
    const char* getFocus() const { return m_active.getFocus(); }
    GoldCounterLayer* getGoldCounter() const { return m_counter; }
    ke::MenuItemImage* getOneCardButton() const { return m_oneCard; }
    ke::MenuItemImage* getTenCardButton() const { return m_tenCard; }
    ke::MenuItemImage* getOneButton() const { return m_oneButton; }
    ke::MenuItemImage* getTenButton() const { return m_tenButton; }
    ke::MenuItemImage* getTakeButton() const { return m_take; }
    ke::MenuItemImage* getAgainButton() const { return m_again; }
    // The cross at the top right, which leaves as Back does, also while cards are dealt.
    ke::MenuItemImage* getCloseButton() const { return m_close; }
    // Cards are on their way and the take and again buttons not there yet: nothing is focused.
    bool isDealing() const { return m_dealing; }
    ke::LayerColor* getDimmer() const { return m_dimmer; }
    ke::Node* getFocusFrame() const { return m_focus->getFrame(); }
    bool isLeaving() const { return m_leaving; }

  private:
    static constexpr int POSITIONS = 10;  // 0 the single card, 1..9 the sheet

    struct CardNodes {
        ke::Sprite* frame = nullptr;
        ke::Node* particles = nullptr;
        ke::Sprite* rayForward = nullptr;
        ke::Sprite* rayBackward = nullptr;
    };

    CardLayer();
    void buildScreen();
    ke::Sprite* addPicture(const char* file, float x, float y, int z, bool visible = true);
    ke::MenuItemImage* addButton(const char* file, float x, float y, int z,
                                 void (CardLayer::*handler)(ke::Ref*));
    void deal(int position, const ke::Vec2& target, float seconds, float scale, void (CardLayer::*landed)());
    void landed(int position);
    void showResultButtons(ke::Sprite* price);
    void startDrawing(ke::Sprite* title);
    void setDrawButtonsEnabled(bool enabled);
    void removeCard(int position);
    void payPendingGold();
    void openGoldPack();
    void setListenerKeyBoard();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void check_select_char_and_select();

    int m_drawMode = MODE_NONE;
    int m_pendingGold = 0;
    int m_cardIndex = 1;
    bool m_leaving = false;
    bool m_dealing = false;
    std::array<int, POSITIONS> m_numbers{};
    std::array<bool, POSITIONS> m_rare{};
    std::array<CardNodes, POSITIONS> m_cards{};

    GoldCounterLayer* m_counter = nullptr;
    ke::MenuItemImage* m_oneCard = nullptr;
    ke::MenuItemImage* m_tenCard = nullptr;
    ke::MenuItemImage* m_oneButton = nullptr;
    ke::MenuItemImage* m_tenButton = nullptr;
    ke::MenuItemImage* m_take = nullptr;
    ke::MenuItemImage* m_again = nullptr;
    ke::MenuItemImage* m_close = nullptr;
    ke::LayerColor* m_dimmer = nullptr;
    ke::Sprite* m_onePrice = nullptr;
    ke::Sprite* m_sheetPrice = nullptr;
    ke::Sprite* m_priceFrame = nullptr;
    ke::Sprite* m_priceGold = nullptr;
    ke::Sprite* m_sheetTitle = nullptr;
    ke::Sprite* m_oneTitle = nullptr;

    FocusItems m_items;
    FocusGrid m_main;
    FocusGrid m_result;
    FocusGrid m_active;
    std::unique_ptr<FocusFrame> m_focus;
};
