#pragma once

// Makes the card draw of its request (also by name, "draw") and dumps its state.
class CardDrawRegistration {
  public:
    static void registerScreen();
};
