#pragma once

#include "game/units/DefensiveType.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BattleView.h"

// One thing the bot does with the player's hands.
struct BotMove {
    enum class Kind { None, SpeedUp, Build, Upgrade, Bomb, Potion };
    Kind kind = Kind::None;
    int point = 0;                              // Build and Upgrade
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;  // Build

    bool operator==(const BotMove&) const = default;
};

// A plain player: it saves the crystal with a bomb or a potion when it runs low, builds fire and ice
// bars over the lanes the enemies walk, on empty points only so its own bars never blow each other
// up, and upgrades the bars over the busiest lanes once every lane is covered.
class BotStrategy {
  public:
    // A bomb below this share of the crystal, a potion below the next.
    static constexpr float BOMB_AT = 0.35f;
    static constexpr float POTION_AT = 0.5f;
    // Bars over a lane before upgrades come first.
    static constexpr int COVER = 2;

    static int buildCost(DEFENSIVE_TYPE type);
    BotMove decide(const BattleView& view, BotMode mode = BotMode::Play) const;

  private:
    static BotMove rescue(const BattleView& view);
    static BotMove build(const BattleView& view, const std::array<int, BattleView::LANES + 1>& cover);
    static BotMove upgrade(const BattleView& view);
    static DEFENSIVE_TYPE nextElement(const BattleView& view);
};
