#pragma once

#include <functional>
#include <string>

#include "game/tutorial/GuideLayer.h"
#include "game/units/DefensiveType.h"

class BattleFocus;
class ItemManager;

// The battle's side of the tutorial: when each step's overlay comes up over the controller's layer,
// what the player's actions hand over to the next step, and the steps that wait for enough energy,
// the sixth wave or a damaged crystal. It lives as long as the battle's display.
class BattleGuide {
  public:
    using Entry = GuideLayer::Entry;

    BattleGuide(ItemManager& items, BattleFocus& focus);
    BattleGuide(const BattleGuide&) = delete;
    BattleGuide& operator=(const BattleGuide&) = delete;

    // The battle has been built: the opening steps of level 1 and the per-frame triggers.
    void start();

    // The player's presses on the battle screen.
    void buildPressed(DEFENSIVE_TYPE type);
    void bombPressed();
    void potionPressed();
    void menuPressed();

    // Hand-overs reported by the lattice and the defensives.
    void delayTotoGuideTipesFireitem();
    void delayTotoGuideTipesUpgradeFiredefensive();
    void delayTotoGuideTipesIceitem();
    void delayTotoGuideTipesWooditem2();
    void startGuideTipesOver();
    void delayTotoGuideTipesDoUpgradeFiredefensive();
    void delayTotoGuideTipesShowUpgradeFiredefensive();
    void delayTotoGuideTipesWooddefensive2();
    void taskGuideTipesOver();
    void toGuideTipesTaskContinue();

    // Freezes the enemies and obstacles and lays a new overlay of `entry` over the layer.
    void show(Entry entry);

  private:
    void unfreeze();
    void removeGuide();
    void handOver(Entry entry, float delay, std::function<void()> after = {});
    bool battleGoesOn() const;
    void perFrame(float dt);
    // Resumes the battle, drops the overlay and shows `entry` after `delay`, once per battle.
    void trigger(bool& fired, Entry entry, float delay);
    void schedule(std::function<void()> fn, float delay, const std::string& key);

    ItemManager& m_items;
    BattleFocus& m_focus;
    bool m_firedFire2 = false;
    bool m_firedIce = false;
    bool m_firedWood2 = false;
    bool m_firedTask = false;
    bool m_firedBomb = false;
    bool m_firedPotion = false;
};
