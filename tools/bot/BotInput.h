#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "game/replay/BattleReplay.h"

namespace ke {
class GLView;
}

// The only way the bot's touches and keys reach the game: through the view, as the desktop's mouse
// and keyboard do, each one noted with its frame so the battle can be written as a replay.
class BotInput {
  public:
    explicit BotInput(ke::GLView& view) : m_view(view) {}

    // Starts a new battle's record; `frame` is the number of the frame the next input comes before.
    void restart() { m_inputs.clear(); m_frame = 0; }
    void setFrame(int frame) { m_frame = frame; }

    void touchDown(const ke::Vec2& at);
    void touchMove(const ke::Vec2& at);
    void touchUp(const ke::Vec2& at);
    void key(int code);

    const std::vector<ReplayInput>& inputs() const { return m_inputs; }

  private:
    void note(ReplayInput::Kind kind, const ke::Vec2& at, int code);

    ke::GLView& m_view;
    std::vector<ReplayInput> m_inputs;
    int m_frame = 0;
};
