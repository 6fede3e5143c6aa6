#pragma once

// Lets a screen lay the gift-pack notice board over itself with its request.
class NoticeBoardRegistration {
  public:
    static void registerScreen();
};
