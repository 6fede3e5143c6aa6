#pragma once

// Lets the other screens and a host program open the title screen by name ("title") and dump its
// state.
class TitleRegistration {
  public:
    static void registerScreen();
};
