#pragma once

#include "game/units/FieldController.h"

class ItemManager;

// The battle controller in the shape the units use it: each call goes to the controller's layer of
// the same battle scene.
class BattleFieldController : public FieldController {
  public:
    explicit BattleFieldController(ItemManager& items) : m_items(items) {}

    int getEnergyHp() const override;
    void setEnergyProgress(int value) override;
    void reduceEnergyHp(int amount) override;
    void energyShortWarning() override;
    void plusEnergyHp(int amount, const ke::Vec2& from) override;
    int getCrystalHp() const override;
    void reduceCrystalHp(int damage) override;
    bool getIsEnemyPaused() const override;
    bool getIsLevelWon() const override;
    bool getIsSpeedUp() const override;
    void setIsExistEnemy(bool exist) override;
    void countBrokenFraise() override;
    void updatePC(int wave) override;
    void completeTask(int id) override;
    void setLevelWon() override;
    void runWinStar() override;
    void showWonResult() override;
    ke::Node* effectLayer() override;

  private:
    ItemManager& m_items;
};
