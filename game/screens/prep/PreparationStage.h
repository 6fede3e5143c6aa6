#pragma once

#include <string>

#include "engine/scene/Scene.h"

class InGameLayer_PopScence;

// A bare scene with the preparation pop-up of one level on it, standing where the level map would:
// how the pop-up is started on its own and looked at.
class PreparationStage : public ke::Scene {
  public:
    static PreparationStage* create(int level);
    bool initWithLevel(int level);

    // The pop-up while it is on the stage, else nullptr.
    InGameLayer_PopScence* getPopup() const;
    // One JSON object: the scene, and the pop-up's level, stamina, gold, focus and reservations.
    std::string dumpState() const;

  private:
    PreparationStage() = default;
};
