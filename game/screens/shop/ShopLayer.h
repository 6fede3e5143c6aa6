#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusGrid.h"
#include "game/navigation/FocusItems.h"
#include "game/screens/shop/ShopGoods.h"

namespace ke {
class Event;
class LayerColor;
class MenuItemImage;
class Scene;
}  // namespace ke

class GoldCounterLayer;
class PopScene;

// The full-screen shop: nine goods in a 3 x 3 grid and the player's gold. Choosing a good opens
// its purchase pop-up over the dimmed shop; the pop-up does the buying. The shop leaves only for
// the level map.
class ShopLayer : public ke::Layer {
  public:
    static constexpr int POPUP_Z = 10;
    static constexpr int DIMMER_OPACITY = 170;

    // Entered from the level map.
    static ke::Scene* CreateScene();
    // Entered from the preparation pop-up of `level`, which the map re-opens when the shop closes.
    static ke::Scene* CreateScene(int level);
    // Entered from the result screen, which leaves the music to the shop.
    static ke::Scene* CreateScene(bool fromResult);

    static ShopLayer* create();
    bool init() override;

    void Prop00(ke::Ref* sender);
    void Prop01(ke::Ref* sender);
    void Prop02(ke::Ref* sender);
    void Prop10(ke::Ref* sender);
    void Prop11(ke::Ref* sender);
    void Prop12(ke::Ref* sender);
    void Prop20(ke::Ref* sender);
    void Prop21(ke::Ref* sender);
    void Prop22(ke::Ref* sender);
    void Menu_Close_button(ke::Ref* sender);
    void toGuideTipsShopClose(float dt);

    int getReturnLevel() const { return m_returnLevel; }
    int getChosenRow() const { return m_row; }
    int getChosenColumn() const { return m_column; }
    GoldCounterLayer* getGoldCounter() const { return m_gold; }
    ke::LayerColor* getDimmer() const { return m_dimmer; }
    ke::MenuItemImage* getCell(int row, int column) const;
    ke::MenuItemImage* getCloseButton() const { return m_closeButton; }
    const char* getFocusName() const { return m_grid.getFocus(); }
    ke::Node* getFocusFrame() const;
    // The purchase pop-up over the shop, or null.
    PopScene* getPurchase() const;

  private:
    ShopLayer() = default;
    static ke::Scene* sceneWith(int returnLevel);

    void buildGold();
    void buildCell(int row, int column);
    void addPicture(const char* file, ke::Vec2 position, int z = 1, float scale = 1.0f);
    void addNumber(const char* text, ke::Vec2 position, int z);
    void choose(int row, int column);

    void setListenerKeyBoard();
    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);
    void check_select_char_and_select();

    int m_returnLevel = 0;
    int m_row = 0;
    int m_column = 0;
    bool m_leaving = false;
    GoldCounterLayer* m_gold = nullptr;
    ke::LayerColor* m_dimmer = nullptr;
    ke::MenuItemImage* m_closeButton = nullptr;
    ke::MenuItemImage* m_cells[ShopGoods::ROWS][ShopGoods::COLUMNS] = {};
    FocusGrid m_grid;
    FocusItems m_items;
    std::unique_ptr<FocusFrame> m_focus;
};
