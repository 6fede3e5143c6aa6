#pragma once

#include <string>

// Makes the preparation pop-up known by name: "preparation:LEVEL" opens it over any screen, and the
// scene of the same name shows it over a plain stage (for the program's --start and its state dump).
class PreparationRegistration {
  public:
    static void registerScreen();
    // The level of "LEVEL", or 0 when the argument is not one.
    static int levelOf(const std::string& argument);
};
