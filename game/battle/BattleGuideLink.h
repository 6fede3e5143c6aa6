#pragma once

#include "game/tutorial/GuideBattle.h"

class BattleHud;
class ItemManager;

// The running battle as its tutorial sees it: the controller's layer, the display's focus and panel,
// and the wave spawner of the same scene.
class BattleGuideLink : public GuideBattle {
  public:
    BattleGuideLink(ItemManager& items, BattleHud& hud) : m_items(items), m_hud(hud) {}

    ke::Node* layer() const override;
    void freezeEnemies(bool frozen) override;
    void resumeBattle() override;
    bool goesOn() const override;
    bool isPauseListOpen() const override;
    int getEnergyHp() const override;
    int getCrystalHp() const override;
    int getMaxCrystalHp() const override;
    int getWave() const override;
    int getEnemiesAlive() const override;
    void focusCell(int row, int column) override;
    void focusOperate(int row, int column) override;
    bool isOperateShown() const override;

  private:
    ItemManager& m_items;
    BattleHud& m_hud;
};
