#pragma once

#include <array>
#include <optional>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "game/battle/EnergyTag.h"
#include "game/units/DefensiveType.h"

namespace ke {
class Node;
}
class BattleHud;
class ButtonSprite;

// The buttons over a touched bar: upgrade and remove below it, and above it those of the two elements
// it lacks that the level allows and the bar can take, which add a bar of that element where the key
// focus stands. Every action closes the panel.
class OperatePanel : public ke::Ref {
  public:
    static constexpr int PANEL_Z = 8;
    static constexpr int TAG_UPGRADE = 21;
    static constexpr int TAG_BACKOUT = 22;
    static constexpr int TAG_FIRE = 24;
    static constexpr int TAG_WOOD = 25;
    static constexpr int TAG_ICE = 26;
    // Where the buttons wait while the panel is closed.
    static const ke::Vec2 AWAY;

    OperatePanel(BattleHud& hud, ke::Node* layer);

    void showOperateButton(ke::Node* unit, const ke::Vec2& at);
    void hideOperateButton();
    void hideOperateButtonIfDead(ke::Node* unit);

    void upgradeCallback(ke::Ref* button);
    void backoutCallback(ke::Ref* button);
    void button_fire(ke::Ref* button);
    void button_wood(ke::Ref* button);
    void button_ice(ke::Ref* button);

    bool isOperateShown() const { return m_isOperateShown; }
    ke::Node* getSelectedUnit() const { return selectedUnit; }
    ButtonSprite* upgradeButton() const { return m_upgrade; }
    ButtonSprite* backoutButton() const { return m_backout; }
    ButtonSprite* elementButton(DEFENSIVE_TYPE type) const;
    // The two element buttons on show, left then right; null for a slot with nothing on offer and
    // while the panel is closed.
    const std::array<ButtonSprite*, 2>& shownElements() const { return m_shown; }

  private:
    ButtonSprite* addButton(const char* file, int tag, void (OperatePanel::*handler)(ke::Ref*));
    void addElement(DEFENSIVE_TYPE type);
    void showUpgradeEffect(const ke::Vec2& at);

    BattleHud& m_hud;
    ke::Node* m_layer;
    ButtonSprite* m_upgrade = nullptr;
    ButtonSprite* m_backout = nullptr;
    ButtonSprite* m_fire = nullptr;
    ButtonSprite* m_wood = nullptr;
    ButtonSprite* m_ice = nullptr;
    std::array<ButtonSprite*, 2> m_shown{};
    std::optional<EnergyTag> m_upgradeTag;
    std::optional<EnergyTag> m_refundTag;
    ke::Node* selectedUnit = nullptr;
    bool m_isOperateShown = false;
};
