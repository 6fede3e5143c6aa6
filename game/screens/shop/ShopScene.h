#pragma once

#include "engine/scene/Scene.h"

class ShopLayer;

// The scene the shop runs in; its own class so that a state dump can find the shop in it.
class ShopScene : public ke::Scene {
  public:
    static ShopScene* create();

    // The shop the scene holds, or null.
    ShopLayer* getShop() const;

  private:
    ShopScene() = default;
};
