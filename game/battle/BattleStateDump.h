#pragma once

#include <string>

class GameScene;

// The state of a running battle as one JSON object, for test runs of the desktop program: the
// clock, crystal, energy, waves, tasks, the screen the battle waits for, and the player's save.
class BattleStateDump {
  public:
    static std::string toJson(const GameScene& scene);
};
