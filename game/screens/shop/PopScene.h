#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"

namespace ke {
class Event;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace ke

class ShopLayer;

// The modal pop-up that sells one good. The opener creates it, sets the price and the kind, calls
// prop_Sprite() and content() and adds it above itself. Its one button buys: a gold good costs the
// price and adds one; a bundle is granted outright. Short of gold, the gold pack opens on top and
// this pop-up waits beneath it. After a purchase, on Back or on the cross in its corner, it slides
// out and removes itself.
class PopScene : public ke::Layer {
  public:
    static constexpr int Z_ORDER = 10;
    static constexpr float SLIDE_DISTANCE = 1000;
    static constexpr float BOUNCE = 10;
    static constexpr int GOLD_PACK = 8;
    static constexpr int GOLD_SHOWN_MAX = 999999;
    static constexpr char GOUMAI_ANNIU[] = "goumai_anniu";
    static constexpr char GUANBI_ANNIU[] = "guanbi_anniu";

    static PopScene* create();
    bool init() override;

    void setPrice(int price) { m_price = price; }
    int getPrice() const { return m_price; }
    void setKind(int kind) { m_kind = kind; }
    int getKind() const { return m_kind; }

    // The good's picture on its backing, with the bundle size for the bombs and the stamina.
    void prop_Sprite(const char* picture);
    // The name, the description, the owned count and the price or the bundle text.
    void content(int kind);

    void yesButton(ke::Ref* sender);
    void noButton(ke::Ref* sender);
    void obtainZhadan();
    void obtainTili();
    void obtainFuhuoshu();

    ke::MenuItemImage* getBuyButton() const { return m_buy; }
    // The cross in the panel's corner, which closes as Back does.
    ke::MenuItemImage* getCloseButton() const { return m_close; }
    const char* getFocus() const { return m_grid.getFocus(); }
    ke::Label* getOwnedLabel() const { return m_owned; }
    ke::Sprite* getOwnedUnit() const { return m_unit; }
    ke::Node* getFocusFrame() const;
    bool isClosing() const { return m_closing; }

  private:
    PopScene() = default;

    ke::Vec2 at(float x, float y) const;
    ke::Sprite* addSprite(const char* file, ke::Vec2 position, int z = 3, float scale = 1.0f);
    // "x.png" at `sign` and the bundle size next to it.
    void addBundleSize(ke::Vec2 sign, int size);
    static ke::Vec2 bundleSignBeside(const ke::Sprite* name);
    void addOwnedCount();
    void addPrice();
    void addBundleText(int textNumber);
    // The owned label shows the save's count again, with the unit picture after it.
    void showOwned();
    void grantBundle(int kind);
    void buyForGold();
    void openGoldPack();
    void close();
    ShopLayer* shop() const;

    void setListenerKeyBoard();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void check_select_char_and_select();

    int m_kind = 0;
    int m_price = 0;
    bool m_closing = false;
    ke::Menu* m_menu = nullptr;
    ke::MenuItemImage* m_buy = nullptr;
    ke::MenuItemImage* m_close = nullptr;
    FocusGrid m_grid;
    ke::Label* m_owned = nullptr;
    ke::Sprite* m_unit = nullptr;
    std::unique_ptr<FocusFrame> m_focus;
};
