#pragma once

#include <array>
#include <string>

#include "engine/base/Vec2.h"
#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Event;
class EventListener;
class Node;
}  // namespace ke
class BattleHud;

// The battle played with keys: a highlight frame over a 6 × 5 grid of lattice cells, over the HUD
// buttons (cycled in a fixed order) and over the operate panel's 2 × 2 grid. OK presses whatever
// lies under the frame with a synthetic touch; digits press their buttons at once. The focus starts
// nowhere and appears with the first key.
class BattleFocus {
  public:
    static constexpr int ROWS = 6;
    static constexpr int COLUMNS = 5;
    // The tutorial's overlay on the controller's layer.
    static constexpr int TAG_GUIDE = 99;
    static constexpr char BTN_JIASHI[] = "btn_jiashi";
    static constexpr char BTN_SPEED[] = "btn_speed";
    static constexpr char BTN_HUO[] = "btn_huo";
    static constexpr char BTN_MUTOU[] = "btn_mutou";
    static constexpr char BTN_BING[] = "btn_bing";
    static constexpr char BTN_XUEPIN[] = "btn_xuepin";
    static constexpr char BTN_ZHADAN[] = "btn_zhadan";
    static constexpr char BTN_PAUSE[] = "btn_pause";
    static constexpr char BTN_MENU[] = "btn_menu";
    // The HUD's cycle order. The names are arrays, so that each has one address in every file that
    // uses it: the focus items compare names by identity.
    static constexpr std::array<const char*, 9> CYCLE = {
        BTN_JIASHI, BTN_SPEED, BTN_HUO, BTN_MUTOU, BTN_BING, BTN_XUEPIN, BTN_ZHADAN, BTN_PAUSE, BTN_MENU};

    BattleFocus(BattleHud& hud, ke::Node* layer);
    ~BattleFocus();
    BattleFocus(const BattleFocus&) = delete;
    BattleFocus& operator=(const BattleFocus&) = delete;

    // The HUD buttons by name, with the menu each stands in.
    void addButton(const char* name, ke::Node* container, ke::Node* item);
    void create_fangxian_node_list();
    // Keys, and the fingers that hide the frame until the next key: a player who touches has no use
    // for the remote's frame, even where the tutorial moved it.
    void setListenerKeyBoard();

    void select_item(ke::Node* container, ke::Node* item);
    void check_select_char_and_select();
    void select_operate_btn();

    // Focuses the remembered lattice cell, once the keys have shown the frame.
    void returnToLattice();
    // Fills the operate grid from the open panel and focuses its upgrade button; a bar standing on a
    // lattice point makes that point's cell the remembered one.
    void showOperate(int latticePoint);
    // Moves the focus within the open panel's grid (row 0 the elements, row 1 upgrade and remove).
    void focusOperate(int row, int column);
    void focusCell(int row, int column);
    // The position of the remembered lattice cell.
    ke::Vec2 cellPosition() const;

    void onKeyPressed(int keyCode, ke::Event* event);
    void onKeyReleased(int keyCode, ke::Event* event);

    bool getIsFocusOnLattice() const { return isFocusOnLattice; }
    const std::string& getFocusName() const { return focusName; }
    int getLatticeRow() const { return latticeRow; }
    int getLatticeColumn() const { return latticeColumn; }
    int getOperateRow() const { return operateRow; }
    int getOperateColumn() const { return operateColumn; }
    ke::Node* getLatticeFocus(int row, int column) const;
    ke::Node* getFocusFrame() const;
    ke::Node* getButton(const char* name) const;

  private:
    void nextHudButton();
    void moveOnLattice(int keyCode);
    void moveInPanel(int keyCode);
    void pressDigit(int digit);
    const char* nameOf(const std::string& name) const;
    void showFrame(bool shown);

    BattleHud& m_hud;
    ke::Node* m_layer;
    FocusFrame focusFrame;
    FocusItems m_buttons;
    std::array<std::array<ke::Node*, COLUMNS>, ROWS> latticeFocus{};
    int latticeRow = 1;
    int latticeColumn = 2;
    bool isFocusOnLattice = false;
    std::string focusName;
    std::array<std::array<ke::Node*, 2>, 2> operateGrid{};
    int operateRow = 1;
    int operateColumn = 0;
    bool m_hiddenByTouch = false;
    ke::EventListener* m_fingers = nullptr;
};
