#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/tutorial/GuideLayer.h"
#include "game/units/DefensiveType.h"
#include "game/units/FieldEvents.h"

namespace ke {
class Node;
}
class GuideBattle;

// The battle's side of the tutorial: when each step's overlay comes up over the battle's layer,
// what the player's presses and the field's events hand over to the next step (one table of
// reactions), and the steps that wait for enough energy, the sixth wave or a damaged crystal (one
// table of triggers). It lives as long as the battle's display.
class BattleGuide : public FieldEvents {
  public:
    using Entry = GuideLayer::Entry;

    // What the tutorial hears: the player's presses on the battle screen and the field's events.
    enum class Cue {
        WOOD_PRESSED,
        FIRE_PRESSED,
        ICE_PRESSED,
        BOMB_PRESSED,
        POTION_PRESSED,
        MENU_PRESSED,
        BAR_PLACED,
        BAR_TOUCHED,
        BAR_UPGRADED,
    };

    explicit BattleGuide(GuideBattle& battle);
    BattleGuide(const BattleGuide&) = delete;
    BattleGuide& operator=(const BattleGuide&) = delete;

    // The battle has been built: the opening steps of level 1 and the per-frame triggers.
    void start();

    // The player's presses on the battle screen.
    void buildPressed(DEFENSIVE_TYPE type);
    void bombPressed() { heard(Cue::BOMB_PRESSED); }
    void potionPressed() { heard(Cue::POTION_PRESSED); }
    void menuPressed() { heard(Cue::MENU_PRESSED); }

    void fieldEvent(const FieldEvent& event) override;
    bool barsTakeTouches() const override;

    void taskGuideTipesOver();
    void toGuideTipesTaskContinue();

    // Freezes the enemies and obstacles and lays a new overlay of `entry` over the layer.
    void show(Entry entry);

  private:
    struct Reaction;
    struct Trigger;
    static const Reaction REACTIONS[];
    static const Trigger TRIGGERS[];
    static constexpr int TRIGGER_COUNT = 6;

    void heard(Cue cue);

    // The reactions.
    void toWoodDefensive();
    void toFireItem();
    void toFireDefensive();
    void toUpgradeFireDefensive();
    void toShowUpgradeFireDefensive();
    void afterUpgrade();
    void toBeforeIceItem();
    void toIceDefensive();
    void toWoodItem2();
    void toWoodDefensive2();
    void woodPlacedEarly();
    void startGuideTipesOver();
    void menuAtTask();
    void bombGuideTipesOver();
    void yaoshuiGuideTipesOver();

    // The triggers' conditions.
    bool fire2Due() const;
    bool iceDue() const;
    bool wood2Due() const;
    bool taskDue() const;
    bool bombDue() const;
    bool potionDue() const;

    void unfreeze();
    void removeGuide();
    // Unfreezes, drops the overlay and shows `entry` after `delay` under the timer `key`.
    void handOver(Entry entry, float delay, const std::string& key);
    void perFrame(float dt);
    // Resumes the battle, drops the overlay and shows its entry after its delay, once per battle.
    void trigger(int index);
    // Shows `entry` through `showIt` at once, or once the overlay of another part of the tutorial
    // (the bomb's, the potion's, the tasks') has gone.
    void showWhenFree(Entry entry, std::function<void()> showIt);
    void schedule(std::function<void()> fn, float delay, const std::string& key);

    ke::Node& layer() const;

    GuideBattle& m_battle;
    std::array<bool, TRIGGER_COUNT> m_fired{};
    Entry m_shownEntry = nullptr;
    // Shows that came due over another part's overlay, in the order they came.
    std::vector<std::function<void()>> m_waiting;
};
