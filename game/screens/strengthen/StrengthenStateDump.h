#pragma once

#include <string>

class StrengthenScene;

// What end-to-end runs check on the strengthen screen: the shown object, both grades, the payment
// marks shown, the focus, the packs open over it and the save's gold, chips and grades.
class StrengthenStateDump {
  public:
    static std::string toJson(const StrengthenScene& scene);
};
