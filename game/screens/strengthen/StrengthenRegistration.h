#pragma once

// Makes the strengthen screen of a request (also by name, "strengthen:ORIGIN") and dumps its state.
class StrengthenRegistration {
  public:
    static void registerScreen();
};
