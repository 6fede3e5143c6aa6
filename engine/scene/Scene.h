#pragma once

#include "engine/scene/Node.h"

namespace ke {

// The root of what the Director shows: as large as the visible area, placed by its corner.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace ke
