/*
 * Plays the battle display against the real lattice, so the results are read from actual bars,
 * their grades and the energy left. Bars are built by a drag, then their panels are opened by a
 * touch on the bar or by keys on its cell, and the panel's buttons do the rest. Building and
 * removal may need further frames to finish, which is why several checks wait before they look at
 * the lattice.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleFocus.h"
#include "game/battle/BattleHud.h"
#include "game/battle/ItemManager.h"
#include "game/battle/OperatePanel.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "tests/game/units/FieldFixture.h"

// The display over the battle's real lattice: bars built by dragging, their panels opened by touching
// them or by OK on their cell.
class BattleHudLattice : public FieldFixture {
  protected:
    static constexpr int MIDDLE_OF_ROW_1 = 8;  // lattice row 1, column 2: where the first arrow lands

    static BattleHud& hud() { return *items()->getHud(); }
    static void tap(ke::Node* node) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        const ke::Vec2 pixel = KeyCodeHelper::screenPoint(node);
        view->handleTouchBegin(3, pixel.x, pixel.y);
        view->handleTouchEnd(3, pixel.x, pixel.y);
        frames(1);
    }
    // A finger on the bar standing on lattice point p.
    static void touchBar(int p) {
        // Down and up fall on the same point with no move between them, so this opens a panel
        // instead of dragging out a bar.
        touchDown(point(p).x, point(p).y);
        touchUp(point(p).x, point(p).y);
        frames(1);
    }
    // Whether the focus frame, at its full pulse, takes in the node and everything its children draw.
    static bool frameEncloses(const ke::Node* node) {
        const ke::Node* frame = hud().focus().getFocusFrame();
        const ke::Vec2 centre = frame->getPosition();
        const ke::Size& size = frame->getContentSize();
        // The frame's position is taken as its centre, so half its size is subtracted to get the
        // box's origin. The content size ignores the current scale of the pulse.
        const ke::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        const auto inside = [&](const ke::Node* owner, const ke::Rect& r) {
            // Two opposite corners are enough: the box is an upright rectangle, so when both lie
            // in it, an upright rectangle between them does too.
            for (const ke::Vec2 corner : {r.origin, ke::Vec2(r.getMaxX(), r.getMaxY())}) {
                const ke::Vec2 world = owner->convertToWorldSpace(corner);
                // The box is built from the frame's position, which is in its parent's space, so
                // each corner goes through world space into that same space.
                if (!box.containsPoint(frame->getParent()->convertToNodeSpace(world))) return false;
            }
            return true;
        };
        if (!inside(node, ke::Rect(ke::Vec2::ZERO, node->getContentSize()))) return false;
        // A child's bounding box is given in the node's own space, hence the node is the owner for
        // the conversion here as well.
        for (const ke::Node* child : node->getChildren())
            if (!inside(node, child->getBoundingBox())) return false;
        return true;
    }
    static void key(int code) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        view->handleKeyPressed(code);
        view->handleKeyReleased(code);
        frames(1);
    }
};

TEST_F(BattleHudLattice, ATouchedBarIsUpgradedAndRemovedThroughItsPanel) {
    startField();
    build(DEFENSIVE_TYPE_FIRE, MIDDLE_OF_ROW_1);
    Defensive* fire = on(MIDDLE_OF_ROW_1);
    ASSERT_NE(fire, nullptr);
    // Set after the build, so what the bar cost does not enter the sums below: 600 - 300 for the
    // upgrade from grade 1 leaves 300, and the refund of 90 for a grade 2 fire bar makes 390.
    setEnergy(600);

    touchBar(MIDDLE_OF_ROW_1);
    ASSERT_TRUE(hud().panel().isOperateShown());
    EXPECT_EQ(hud().panel().getSelectedUnit(), fire);
    tap(hud().panel().upgradeButton());
    EXPECT_EQ(fire->getDefensiveGrade(), 2);
    EXPECT_EQ(items()->getEnergyHp(), 300);
    EXPECT_EQ(lattice()->getUpgradeCount(), 1);

    touchBar(MIDDLE_OF_ROW_1);
    tap(hud().panel().backoutButton());
    EXPECT_EQ(items()->getEnergyHp(), 390);
    // The refund is there at once, but the bar is looked for on the lattice only after two more
    // frames.
    frames(2);
    EXPECT_EQ(on(MIDDLE_OF_ROW_1), nullptr);
    EXPECT_TRUE(lattice()->getDefensiveInfoArray().empty());
}

TEST_F(BattleHudLattice, KeysOpenABarsPanelAndItsElementButtonJoinsTheBar) {
    startField();
    build(DEFENSIVE_TYPE_WOOD, MIDDLE_OF_ROW_1);
    ASSERT_NE(on(MIDDLE_OF_ROW_1), nullptr);
    setEnergy(500);
    // Makes wood the chosen element, so that the later return from ice to wood can be told apart
    // from the level's starting choice.
    tap(hud().build().button(DEFENSIVE_TYPE_WOOD));

    key(KeyCodes::DOWN);
    key(KeyCodes::ENTER);
    ASSERT_TRUE(hud().panel().isOperateShown());
    key(KeyCodes::UP);
    key(KeyCodes::RIGHT);  // wood's panel offers fire, then ice
    EXPECT_TRUE(frameEncloses(hud().panel().elementButton(DEFENSIVE_TYPE_ICE)));
    EXPECT_FALSE(frameEncloses(hud().panel().elementButton(DEFENSIVE_TYPE_FIRE)));
    key(KeyCodes::ENTER);
    EXPECT_FALSE(hud().panel().isOperateShown());
    // Joining ice to the wood bar took 150 of the 500.
    EXPECT_EQ(items()->getEnergyHp(), 350);
    EXPECT_TRUE(on(MIDDLE_OF_ROW_1)->getIsIcewood());
    // The panel's button switches the lattice to its own element for the build; a few frames later
    // the player's choice and the marker are back on wood.
    EXPECT_EQ(lattice()->getDefensiveType(), DEFENSIVE_TYPE_ICE);
    frames(4);
    EXPECT_EQ(lattice()->getDefensiveType(), DEFENSIVE_TYPE_WOOD);
    EXPECT_EQ(hud().build().marker()->getPosition(), BuildButtons::placeOf(DEFENSIVE_TYPE_WOOD));
}

// A press on a disabled button must be swallowed. If it passed through, the lattice below would
// take it as its own and could build there, so each press is followed by a look for new bars.
TEST_F(BattleHudLattice, PressingAButtonThatIsDisabledBuildsNothingUnderIt) {
    startField();
    setEnergy(600);
    // The chosen build button, by key and by touch.
    key(KeyCodes::DOWN);
    key(KeyCodes::TAB);  // "btn_huo", the chosen one
    key(KeyCodes::ENTER);
    frames(2);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    tap(hud().build().button(DEFENSIVE_TYPE_FIRE));
    frames(2);
    EXPECT_TRUE(lattice()->getDefensives().empty());
    // The bomb button while the enemies are frozen.
    items()->pauseEnemy();
    ASSERT_FALSE(hud().buttons().bomb->isEnabled());
    tap(hud().buttons().bomb);
    frames(2);
    EXPECT_TRUE(lattice()->getDefensives().empty());
}
