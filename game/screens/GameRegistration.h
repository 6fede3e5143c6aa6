#pragma once

// Every screen of the game, its opener and its state dump, registered at once: the desktop and the
// browser hosts start the same game.
class GameRegistration {
  public:
    static void registerAll();
};
