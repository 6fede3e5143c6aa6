#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace ke {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace ke

// Stops touches on the HUD's buttons that cannot be pressed at the moment (the chosen build button, a
// blocked one, the bomb button while disabled): the lattice below the HUD takes any touch it is given
// for the start of a bar. It stands behind the HUD's menus, so a button that can be pressed still is.
class BattleHudTouchGuard : public ke::Node {
  public:
    static BattleHudTouchGuard* create();

    // The item is not retained: it belongs to the HUD, which outlives the guard's use of it.
    void guard(ke::Node* item);
    // Whether a point in world space lies on a guarded item on show.
    bool covers(const ke::Vec2& world) const;

    void onEnter() override;

  private:
    BattleHudTouchGuard() = default;

    std::vector<ke::Node*> m_items;
    ke::EventListenerTouchOneByOne* m_listener = nullptr;
};
