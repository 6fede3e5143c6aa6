#pragma once

// Makes the pause list the one the battle's menu button and back key open.
class PauseRegistration {
  public:
    static void registerScreen();
};
