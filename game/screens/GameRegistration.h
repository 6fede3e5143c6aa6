#pragma once

// Every screen and pop-up of the game, how each is made from its request, and its state dump,
// registered at once: the desktop and browser hosts, the bot and the battle check start the same game.
class GameRegistration {
  public:
    static void registerAll();
};
