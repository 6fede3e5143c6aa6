#pragma once

#include <string>

// Lets the other screens (and a host program) open the strengthen screen by name,
// "strengthen:ORIGIN", and dumps its state. ORIGIN 0 (or nothing) is the level map, a level 1..100
// the preparation pop-up of that level, −1 the result screen.
class StrengthenRegistration {
  public:
    static constexpr int FROM_RESULT = -1;

    static void registerScreen();
    // False for an argument that names no origin.
    static bool parseOrigin(const std::string& argument, int& origin);
};
