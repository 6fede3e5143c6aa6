#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Vec2.h"
#include "tools/bot/BotStrategy.h"

class BotInput;
class OperatePanel;
namespace ke {
class Node;
}

// The bot's fingers: turns a move into the touches a player would make on the battle screen and
// delivers them through the view, one step a frame, so every touch takes the game's own input path.
class BotHands {
  public:
    explicit BotHands(BotInput& input) : m_input(input) {}

    // Queues the touches of `move`; false when the battle offers nothing to touch for it.
    bool start(const BotMove& move);
    bool isBusy() const { return !m_steps.empty(); }
    // Delivers the touches due this frame.
    void frame();

    // Where a finger goes down to drag a bar onto `point`: the bar grows from 80 points left of the
    // finger, and its middle (half a bar from its start) snaps to the nearest point.
    static ke::Vec2 dragStartFor(const ke::Vec2& point, float barWidth);
    // The lattice point in design points.
    static ke::Vec2 pointPosition(int point);

  private:
    // A touch position worked out when its frame comes, since the panel a tap opens moves its buttons.
    using Where = std::function<std::optional<ke::Vec2>()>;
    enum class Phase { Down, Move, Up };
    struct Step {
        Phase phase;
        Where where;
    };

    void tap(Where where);
    void wait(int frames);
    void touch(Phase phase, const ke::Vec2& at);

    bool selectElement(DEFENSIVE_TYPE type);
    bool build(int point, DEFENSIVE_TYPE type);
    bool join(int point, DEFENSIVE_TYPE type);
    void drag(const ke::Vec2& from);
    // Opens a bar's panel with a touch on the bar, then presses one of its buttons.
    bool onPanel(int point, std::function<const ke::Node*(const OperatePanel&)> button);
    bool target(const void* enemy);

    BotInput& m_input;
    std::vector<std::optional<Step>> m_steps;  // one entry a frame; empty entries wait
    std::size_t m_next = 0;
    bool m_isDown = false;
    ke::Vec2 m_last;
};
