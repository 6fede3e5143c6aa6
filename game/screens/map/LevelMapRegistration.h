#pragma once

namespace ke {
class Scene;
}
struct LevelMapRequest;

// Makes the level map of a request (also by name, "map:LEVEL:PREP:FROMRESULT", for a host program)
// and dumps its state. The level (1..100) also picks the set.
class LevelMapRegistration {
  public:
    static void registerScreen();
    // The map the request asks for, or nullptr for a level out of range.
    static ke::Scene* create(const LevelMapRequest& request);
};
