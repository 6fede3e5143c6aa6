#pragma once

#include <string>

class LevelMapScene;

// The state of a running level map as one JSON object, for test runs of the desktop program: the
// level set, the scroll, the focus, the tip ticker and the gift packs laid over the map.
class LevelMapStateDump {
  public:
    static std::string toJson(const LevelMapScene& scene);
};
