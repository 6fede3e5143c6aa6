#pragma once

#include "game/battle/BattleHudField.h"

// The battle display's view of the running battle's lattice layer, reached through GameScene. Until
// the layer exists the build choice is kept here and there are no bars.
class BattleHudFieldLink : public BattleHudField {
  public:
    void setDefensiveType(DEFENSIVE_TYPE type) override;
    DEFENSIVE_TYPE getDefensiveType() const override;
    bool describe(ke::Node* unit, BattleHudBar& bar) const override;
    void upgrade(ke::Node* unit) override;
    void remove(ke::Node* unit) override;
    bool canAdd(DEFENSIVE_TYPE type, int location) const override;
    void addBar(DEFENSIVE_TYPE type, const ke::Vec2& at) override;

  private:
    DEFENSIVE_TYPE m_type = DEFENSIVE_TYPE_NONE;
};
