#pragma once

#include "tools/bot/BotRun.h"
#include "tools/bot/BotStrategy.h"

namespace ke {
class GLView;
}
class BotCamera;

// Plays one level from a fresh save: starts the battle scene, lets the strategy look at it every few
// frames and the hands touch it, answers the pop-ups the battle opens with the back key as a player
// who buys nothing would, and stops at the result.
class BotPlayer {
  public:
    static constexpr float STEP = 1.0f / 60;
    // Frames between two looks at the battle: a player needs a moment between moves as well.
    static constexpr int THINK_FRAMES = 20;
    // Four minutes of clock at double speed, the result's delay and some room to spare.
    static constexpr int FRAME_LIMIT = 60 * 60 * 3;

    explicit BotPlayer(ke::GLView& view) : m_view(view) {}

    // `camera` (may be null) sees every frame and the one after the result.
    BotRun play(int level, int seed, BotCamera* camera = nullptr);

  private:
    bool startBattle(int level, int seed);
    bool answerPopup();
    void record(BotRun& run, int previousEnergy) const;

    ke::GLView& m_view;
    BotStrategy m_strategy;
};
