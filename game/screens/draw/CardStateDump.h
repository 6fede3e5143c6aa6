#pragma once

#include <string>

class CardLayer;

// The card draw as one JSON object for test runs of the desktop program: the draw on the table,
// the gold shown and saved, the focus and the prizes in the save.
class CardStateDump {
  public:
    static std::string toJson(const CardLayer& layer);
};
