#pragma once

#include <string>

#include "game/replay/BattleReplay.h"
#include "tools/bot/BotInput.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BotRun.h"
#include "tools/bot/BotStrategy.h"

class BotCamera;

// Plays one level from a fresh save with the grades and items it is told: starts the battle scene,
// lets the strategy look at it every few frames and the hands touch it, answers the pop-ups the
// battle opens with the back key as a player who buys nothing would, and stops at the result.
class BotPlayer {
  public:
    static constexpr float STEP = 1.0f / 60;
    // Frames between two looks at the battle: a player needs a moment between moves as well.
    static constexpr int THINK_FRAMES = 20;
    // Four minutes of clock at double speed, the result's delay and some room to spare.
    static constexpr int FRAME_LIMIT = 60 * 60 * 3;

    BotPlayer(BotInput& input, const BotOptions& options) : m_input(input), m_options(options) {}

    // `camera` (may be null) sees every frame and the one after the result.
    BotRun play(int level, int seed, BotCamera* camera = nullptr);
    // The last battle played, as a replay.
    const BattleReplay& replay() const { return m_replay; }

  private:
    void prepare(int level, int seed);
    bool startBattle();
    bool answerPopup();
    void record(BotRun& run, int previousEnergy) const;

    BotInput& m_input;
    const BotOptions& m_options;
    BotStrategy m_strategy;
    BattleReplay m_replay;
};
