#pragma once

// Lets a screen lay the gift-pack notice board over itself by name ("board").
class NoticeBoardRegistration {
  public:
    static void registerScreen();
};
