#pragma once

#include "engine/scene/Scene.h"

class Strengthen;

// The scene the strengthen screen runs in, so that a state dump can find the screen in it.
class StrengthenScene : public ke::Scene {
  public:
    static StrengthenScene* create();
    bool init() override;

    Strengthen* getStrengthen() const { return m_strengthen; }

  private:
    StrengthenScene() = default;

    Strengthen* m_strengthen = nullptr;
};
