#pragma once

#include <string>

namespace ke {
class Scene;
}

// Lets a host program start the level map by name and dump its state. The argument is
// "LEVEL:PREP:FROMRESULT" (PREP opens the level's preparation pop-up at once, FROMRESULT restarts the
// music as after a finished level), an optional fourth ":1" that offers the unlock pack, a bare
// "LEVEL", or nothing for the level played last. The level (1..100) also picks the set.
class LevelMapRegistration {
  public:
    static void registerScreen();
    // The map the argument asks for, or nullptr when it makes no sense.
    static ke::Scene* createFromArgument(const std::string& argument);
};
