#pragma once

namespace ke {
class Label;
class MenuItemImage;
class Node;
}  // namespace ke
class BattleHud;

// The item buttons of the battle display: the bomb and its count, the potion and its count, adding
// time and the pause list, each pressed only when the battle's phase takes it. A pack that is not
// built into this program is not opened: the battle stays frozen where it would have opened it, and
// says so; without a pause list the battle goes on.
class HudActions {
  public:
    static constexpr int PAUSE_LIST_Z = 11;
    static constexpr int TAG_PAUSE_LIST = 90;
    static constexpr int PACK_ADD_TIME = 3;
    static constexpr int PACK_POTION = 10;
    static constexpr int PACK_BOMB = 11;
    static constexpr int TAG_PACK = 18;

    HudActions(BattleHud& hud, ke::Node* layer);

    void bomb();
    void bombExplisionAll(float dt);
    void bombExplisionSmall(float dt);
    void bombUpdate();
    // The bomb pack granted bombs.
    void bombUpdate2();
    void potion();
    void addTime();
    void menu();
    // Freezes the battle under the pause list, unless the list is already open.
    void openPauseList();

    ke::MenuItemImage* potionButton() const { return m_potionButton; }
    ke::Label* bombCount() const { return m_bombCount; }
    ke::Label* potionCount() const { return m_potionCount; }

  private:
    void buildBombCount();
    void buildPotion();
    void showCounts();
    void openPack(int kind, int z, int tag);

    BattleHud& m_hud;
    ke::Node* m_layer;
    ke::Label* m_bombCount = nullptr;
    ke::Label* m_potionCount = nullptr;
    ke::MenuItemImage* m_potionButton = nullptr;
};
