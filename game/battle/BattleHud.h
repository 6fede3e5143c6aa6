#pragma once

#include <memory>

#include "engine/base/Vec2.h"
#include "game/battle/BattleHudButtons.h"
#include "game/battle/BuildButtons.h"
#include "game/units/DefensiveType.h"
#include "game/units/FieldHud.h"

namespace ke {
class Node;
class Ref;
}  // namespace ke
class BattleFocus;
class BattleGuide;
class BattleGuideLink;
class BattleHudField;
class EnemyManager;
class HudActions;
class ItemManager;
class OperatePanel;

// The player's side of the battle display: the build buttons, the operate panel over a bar, the item
// buttons and the key navigation over all of them. It lives as long as the controller's layer and
// puts its nodes into that layer, and is the display the lattice and the obstacles report to.
class BattleHud : public FieldHud {
  public:
    BattleHud(ItemManager& items, const BattleHudButtons& buttons, BuildButtons::Allowed allowed);
    ~BattleHud() override;
    BattleHud(const BattleHud&) = delete;
    BattleHud& operator=(const BattleHud&) = delete;

    // The presses of the build, bomb, potion, time and menu buttons; false for any other sender.
    bool menuCallback(ke::Ref* sender);
    void bombUpdate2();

    void showLattice(bool shown) override;
    void showOperateButton(ke::Node* unit, const ke::Vec2& at) override;
    void hideOperateButton() override;
    void hideOperateButtonIfDead(ke::Node* unit) override;
    BattleGuide& guide() const { return *m_guide; }

    // An element button: builds a bar of `type` at the focused lattice cell with that element chosen
    // for the moment, and restores the previous choice shortly after.
    void addElementAtFocus(DEFENSIVE_TYPE type);
    void set_fangxian_state(float dt);
    // The back key: closes the operate panel, else opens the pause list.
    void back();
    // A digit key's press of the named HUD button.
    void pressButton(const char* name);
    // The pause button, or the resume button while that one stands in its place.
    ke::Node* pauseButtonOnShow() const;

    ItemManager& items() const { return m_items; }
    EnemyManager* enemies() const;
    BattleHudField& field() const { return *m_field; }
    // Replaces the lattice the display works (tests give it a small one of their own).
    void setField(std::unique_ptr<BattleHudField> field);
    const BattleHudButtons& buttons() const { return m_buttons; }
    BuildButtons& build() const { return *m_build; }
    OperatePanel& panel() const { return *m_panel; }
    HudActions& actions() const { return *m_actions; }
    BattleFocus& focus() const { return *m_focus; }
    DEFENSIVE_TYPE getSavedBuildType() const { return savedBuildType; }

  private:
    void pressBuildButton(DEFENSIVE_TYPE type);
    void registerFocusButtons();
    void guardButtons();

    ItemManager& m_items;
    BattleHudButtons m_buttons;
    std::unique_ptr<BattleHudField> m_field;
    std::unique_ptr<BuildButtons> m_build;
    OperatePanel* m_panel = nullptr;
    std::unique_ptr<HudActions> m_actions;
    std::unique_ptr<BattleFocus> m_focus;
    std::unique_ptr<BattleGuideLink> m_guideLink;
    std::unique_ptr<BattleGuide> m_guide;
    DEFENSIVE_TYPE savedBuildType = DEFENSIVE_TYPE_NONE;
};
