#pragma once

// Lets other screens and host programs open the card draw by name ("draw:ORIGIN") and dump its state.
class CardDrawRegistration {
  public:
    static void registerScreen();
};
