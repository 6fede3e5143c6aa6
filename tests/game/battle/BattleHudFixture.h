#pragma once

#include <map>
#include <set>
#include <vector>

#include "game/battle/BattleHudField.h"
#include "tests/game/battle/BattleFixture.h"

class BattleHud;
class BattleFocus;

// A lattice of plain nodes standing in for bars: what the display reads of them, and what it asked
// the lattice to do.
class RecordingHudField : public BattleHudField {
  public:
    struct Added {
        DEFENSIVE_TYPE type;
        ke::Vec2 at;
    };

    void setDefensiveType(DEFENSIVE_TYPE type) override { m_type = type; }
    DEFENSIVE_TYPE getDefensiveType() const override { return m_type; }
    bool describe(ke::Node* unit, BattleHudBar& bar) const override;
    void upgrade(ke::Node* unit) override { upgraded.push_back(unit); }
    void remove(ke::Node* unit) override { removed.push_back(unit); }
    void addBar(DEFENSIVE_TYPE type, const ke::Vec2& at) override { added.push_back({type, at}); }
    bool canAdd(DEFENSIVE_TYPE type, int) const override { return !refused.contains(type); }

    std::map<ke::Node*, BattleHudBar> bars;
    std::vector<ke::Node*> upgraded;
    std::vector<ke::Node*> removed;
    std::vector<Added> added;
    // Elements the lattice would not take at any bar.
    std::set<DEFENSIVE_TYPE> refused;

  private:
    DEFENSIVE_TYPE m_type = DEFENSIVE_TYPE_NONE;
};

// A battle with the display's pictures, driven through the view's own key and touch input.
class BattleHudFixture : public BattleFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts `level` with a recording lattice in place of the battle's own.
    void startHud(int level);
    static BattleHud& hud();
    static BattleFocus& focus();

    // A key pressed and released, then one frame.
    static void key(int code);
    // A finger down and up on the node's point, then one frame.
    static void tap(ke::Node* node);
    // A bar on the recording lattice, with its operate panel opened at `at`.
    ke::Node* openPanel(const BattleHudBar& bar, const ke::Vec2& at);
    // Energy set to exactly `amount` (within the bar's maximum).
    static void setEnergy(int amount);

    RecordingHudField* lattice = nullptr;
    std::vector<ke::Node*> units;
    int pauseListsMade = 0;
};
