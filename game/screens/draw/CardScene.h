#pragma once

#include "engine/scene/Scene.h"

class CardLayer;

// The scene of the card draw, a class of its own so that a state dump can find its layer.
class CardScene : public ke::Scene {
  public:
    static CardScene* create();
    bool init() override;

    CardLayer* getCardLayer() const { return m_layer; }

  private:
    CardLayer* m_layer = nullptr;
};
