#pragma once

#include "game/screens/title/TitleControl.h"

// Where the arrow keys take the title screen's highlight. The title has no grid: each control
// names its neighbours, and the settings row only exists while the panel is open.
class TitleKeyMap {
  public:
    enum class Direction { Left, Right, Up, Down };

    // The control the highlight moves to, or `from` itself when that way leads nowhere. With
    // nothing focused every direction lands on the first level set.
    static TitleControl next(TitleControl from, Direction direction, bool panelOpen);
};
