#pragma once

#include <string>

namespace ke {
class Scene;
}

// The tutorial's part of every state dump: the step in progress, the registry's flags, the save
// keys the tutorial leaves behind, and the key mode of an overlay on the screen.
class TutorialStateDump {
  public:
    static std::string toJson(ke::Scene* scene);
    // Adds the part as "tutorial" to the dump of every scene.
    static void registerSection();
};
