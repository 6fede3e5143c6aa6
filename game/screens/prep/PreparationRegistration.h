#pragma once

// Makes the preparation pop-up of a level, over any screen, and the scene of the same request that
// shows it over a plain stage (for the program's --start and its state dump).
class PreparationRegistration {
  public:
    static void registerScreen();
};
