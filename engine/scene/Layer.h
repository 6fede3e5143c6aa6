#pragma once

#include "engine/scene/Node.h"

namespace ke {

// A screen-sized container for a scene's content, placed by its corner.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace ke
