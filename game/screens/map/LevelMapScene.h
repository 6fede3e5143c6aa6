#pragma once

#include "engine/scene/Scene.h"

class InGameLayer;

// The scene that holds the level map, so that a running map can be recognised and looked into.
class LevelMapScene : public ke::Scene {
  public:
    static LevelMapScene* create(InGameLayer* layer);

    InGameLayer* getLayer() const { return m_layer; }

  private:
    LevelMapScene() = default;

    InGameLayer* m_layer = nullptr;
};
