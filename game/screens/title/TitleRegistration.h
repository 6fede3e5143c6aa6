#pragma once

// Makes the title screen of its request (also by name, "title") and dumps its state.
class TitleRegistration {
  public:
    static void registerScreen();
};
