#pragma once

#include <optional>

#include "game/units/DefensiveType.h"
#include "tools/bot/BattleView.h"
#include "tools/bot/BotOptions.h"

// One thing the bot does with the player's hands.
struct BotMove {
    enum class Kind { None, SpeedUp, Build, Join, Upgrade, Remove, Bomb, Potion, Target };
    Kind kind = Kind::None;
    int point = 0;                              // Build, Join, Upgrade and Remove
    DEFENSIVE_TYPE type = DEFENSIVE_TYPE_NONE;  // Build and Join
    const void* enemy = nullptr;                // Target: the enemy the crystal should shoot

    bool operator==(const BotMove&) const = default;
};

// A good player: it saves the crystal with a bomb or a potion only when the crystal is in danger,
// spends bombs for time when the clock left is short of what the waves still need, builds fire over
// the lanes the enemies walk and ice above it only while the clock can afford the slower enemies,
// blows a fire bar up with wood under a crowd, and upgrades the bars over the busiest lanes once
// every lane is covered. When the clock is short it takes its ice bars down for their refund, as
// their slow costs time, and with several enemies at the crystal it points the crystal at the one
// that costs the crystal most for the shots it takes. Playing for the tasks, it also builds, joins, spares and spends what the
// level's three tasks ask for.
class BotStrategy {
  public:
    // A bomb below this share of the crystal with enemies about, a potion below the next.
    static constexpr float BOMB_AT = 0.35f;
    static constexpr float POTION_AT = 0.3f;
    // Bars over a lane before upgrades come first.
    static constexpr int COVER = 2;
    // What the bot reckons a wave takes, release and walk, when it checks the clock.
    static constexpr int SECONDS_PER_WAVE = 24;
    // Ice slows every enemy it holds: only with this much clock to spare beyond what the waves need.
    static constexpr int ICE_SPARE_SECONDS = 30;
    // Enemies a bomb spent for time, or a blast, should take with it.
    static constexpr int CROWD = 4;
    // How much better another enemy must be than the crystal's target before the bot moves it.
    static constexpr float RETARGET_GAIN = 1.25f;

    static int buildCost(DEFENSIVE_TYPE type);
    BotMove decide(const BattleView& view, BotMode mode = BotMode::Play) const;

    // Seconds the waves not yet over still need, by the bot's reckoning.
    static int secondsNeeded(const BattleView& view);

  private:
    static BotMove rescue(const BattleView& view, BotMode mode);
    static BotMove forTime(const BattleView& view);
    static BotMove aim(const BattleView& view);
    static BotMove takeDown(const BattleView& view, BotMode mode);
    static BotMove blast(const BattleView& view);
    // A move, a wait (no move) for energy the tasks need, or nothing to say.
    static std::optional<BotMove> forTasks(const BattleView& view);
    static BotMove build(const BattleView& view, const std::array<int, BattleView::LANES + 1>& cover, BotMode mode);
    static BotMove buildAnywhere(const BattleView& view, DEFENSIVE_TYPE type, bool nearObstacles);
    static BotMove upgrade(const BattleView& view, BotMode mode);
    static DEFENSIVE_TYPE nextElement(const BattleView& view, BotMode mode);
    static bool allows(const BattleView& view, DEFENSIVE_TYPE type, BotMode mode);
};
