#pragma once

#include <string>

class WelcometoGame;

// The title screen's state as one JSON object, for end-to-end runs: the focus, the settings panel
// and its switches, the packs laid over the screen, and the save values the screen changes.
class TitleStateDump {
  public:
    static std::string toJson(const WelcometoGame& title);
};
