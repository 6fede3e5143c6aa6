#pragma once

#include "game/tutorial/GuideOverlay.h"

// The tutorial's overlays, one row each.
class GuideOverlays {
  public:
    static const GuideOverlay& of(GuideOverlay::Kind kind);
};
