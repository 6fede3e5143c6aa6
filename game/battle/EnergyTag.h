#pragma once

#include "engine/base/Vec2.h"

namespace ke {
class Label;
class Node;
class Sprite;
}  // namespace ke

// The energy a battle button costs, or pays back, on a small tag under the button, so that the
// player sees the price before pressing.
class EnergyTag {
  public:
    enum class Kind { COST, REFUND };

    // Hangs the tag on the bottom edge of `button`; nothing when the tag's pictures are missing.
    EnergyTag(ke::Node* button, Kind kind);
    // The tag at `at` on `parent`, for a button that something else on `parent` may cover.
    EnergyTag(ke::Node* parent, const ke::Vec2& at, int z, Kind kind);

    void setAmount(int energy);
    ke::Sprite* node() const { return m_tag; }
    ke::Label* label() const { return m_amount; }

  private:
    ke::Sprite* m_tag = nullptr;
    ke::Label* m_amount = nullptr;
};
