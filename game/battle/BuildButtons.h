#pragma once

#include <array>
#include <functional>

#include "engine/base/Vec2.h"
#include "game/units/DefensiveType.h"

namespace ke {
class Menu;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace ke

// The three build buttons of the battle display as a radio group. An element the level does not
// allow keeps its button disabled and covered by its blocked mark for the whole battle; of the
// allowed ones the chosen element's button is disabled and carries the selection marker.
class BuildButtons {
  public:
    struct Allowed {
        bool wood = true;
        bool ice = true;
        bool fire = true;
    };
    // Where the marker waits while no element is chosen.
    static const ke::Vec2 MARKER_AWAY;

    // The buttons go into `menu`, the marker into `layer`; every press goes to `onPress`.
    BuildButtons(ke::Node* layer, ke::Menu* menu, Allowed allowed, std::function<void(ke::Ref*)> onPress);

    // The element a battle starts with: fire, else ice, else wood, whichever the level allows first.
    DEFENSIVE_TYPE firstChoice() const;
    bool isAllowed(DEFENSIVE_TYPE type) const;
    // The element of a build button, none for any other sender.
    DEFENSIVE_TYPE typeOf(const ke::Ref* sender) const;
    ke::MenuItemImage* button(DEFENSIVE_TYPE type) const;
    ke::Sprite* blockedMark(DEFENSIVE_TYPE type) const;
    ke::Sprite* marker() const { return m_marker; }

    // Puts the group in the state of `type` (none clears it); `fade` runs the marker's fade-in.
    void choose(DEFENSIVE_TYPE type, bool fade);
    static ke::Vec2 placeOf(DEFENSIVE_TYPE type);

  private:
    static int slot(DEFENSIVE_TYPE type);

    Allowed m_allowed;
    std::array<ke::MenuItemImage*, 3> m_buttons{};
    std::array<ke::Sprite*, 3> m_blocked{};
    ke::Sprite* m_marker = nullptr;
};
