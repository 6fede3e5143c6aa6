// The tutorial's tour through the preparation pop-up over the level map: the three slots, the
// stamina and stone banners and the start button, by touch at the places the tips point to and by
// the remote's OK alone; and the tip panel going with the pop-up.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/map/LevelMapScene.h"
#include "game/screens/prep/InGameLayer_PopScence.h"
#include "game/screens/prep/PreparationRegistration.h"
#include "game/support/SceneTest.h"
#include "game/tutorial/GuideLayer.h"

namespace {

using Pop = InGameLayer_PopScence;

// The map pointer is null until enterFromTheShop() or the test itself sets it; guide() and popup()
// read through it, so neither may be called earlier.
class PreparationTour : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        PreparationRegistration::registerScreen();
    }
    void TearDown() override {
        // The layer belongs to its scene, so the pointer is dropped first and cannot be used once
        // the base fixture starts taking things down.
        map = nullptr;
        SceneTest::TearDown();
    }

    // The map as the shop's close button leaves it in the tour: the level's pop-up open again and
    // the first slot's step a second later.
    void enterFromTheShop() {
        // ASSERT macros leave the function with a bare return, which is why this helper returns
        // void.
        DataInit* data = DataInit::sharedData();
        ASSERT_TRUE(data->getIsGuide() && data->getIsGuideGate()) << "a fresh player";
        // The step has to be set before the map is created, because the map is to find the tour at
        // the shop's closing.
        data->setGuideStep(GUIDE_SHOP_CLOSE);
        ke::Scene* made = InGameLayer::CreateScene(1, false);
        ASSERT_NE(made, nullptr);
        ke::Director::getInstance()->replaceScene(made);
        frame();
        map = static_cast<LevelMapScene*>(made)->getLayer();
        // The first slot's step comes after one second; the extra 0.1 s puts the check behind it
        // and not on its edge.
        advance(1.1f);
        ASSERT_EQ(step(), GUIDE_SELECT_ITEM1);
        ASSERT_NE(popup(), nullptr);
    }
    static GUIDE_STEPS step() { return DataInit::sharedData()->getGuideStep(); }
    // Casting a null child gives null, so this also answers whether the tour's overlay is there at
    // all.
    GuideLayer* guide() const { return dynamic_cast<GuideLayer*>(map->getChildByTag(GuideLayer::TAG)); }
    // Looks at the map's direct children only and returns the first of the type; null means that
    // the pop-up is closed.
    Pop* popup() const {
        for (ke::Node* child : map->getChildren())
            if (auto* found = dynamic_cast<Pop*>(child)) return found;
        return nullptr;
    }
    // Takes a point in the scene's coordinates and turns it into pixels, as the view expects. A
    // frame runs between press and release and another after it, so the result can be checked at
    // once.
    void tap(const ke::Vec2& at) {
        ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
        const ke::Vec2 pixel = view->pointToPixel(at);
        view->handleTouchBegin(0, pixel.x, pixel.y);
        frame();
        view->handleTouchEnd(0, pixel.x, pixel.y);
        frame();
    }
    // The points the tips ring: the three slots and the start button.
    static ke::Vec2 slot(int column) { return VisibleRect::center() + ke::Vec2(-120 + 120 * column, -30); }
    // Straight below the middle slot: slot(1) adds -120 + 120 * 1 = 0 to x, just as this does.
    static ke::Vec2 start() { return VisibleRect::center() + ke::Vec2(0, -235); }

    InGameLayer* map = nullptr;
};

// Each tap must move the tour by itself, so the step is checked after each one. The left slot's
// prop depends on the level and is asked from the pop-up, while the other two slots are fixed.
TEST_F(PreparationTour, EachSlotLeadsToTheNextStepAndStartEndsTheGateStage) {
    enterFromTheShop();
    tap(slot(0));
    EXPECT_EQ(step(), GUIDE_SELECT_ITEM2);
    EXPECT_TRUE(popup()->reservation(popup()->getLeftProp()).isReserved());
    tap(slot(1));
    EXPECT_EQ(step(), GUIDE_SELECT_ITEM3);
    EXPECT_TRUE(popup()->reservation(Pop::HP).isReserved());
    tap(slot(2));
    EXPECT_TRUE(popup()->reservation(Pop::TIME).isReserved());

    // The banners explain the stamina and the stone and give way by themselves.
    EXPECT_EQ(step(), GUIDE_POWER);
    tap(start());
    EXPECT_FALSE(popup()->hasStarted()) << "the banner lets no touch through";
    // Both banners share the step GUIDE_POWER. After BANNER_SECONDS + 0.1 the first is over and
    // the second shows; one more BANNER_SECONDS ends 0.1 s past the second.
    advance(InGameLayer::BANNER_SECONDS + 0.1f);
    EXPECT_EQ(step(), GUIDE_POWER) << "the stone's banner";
    advance(InGameLayer::BANNER_SECONDS);
    EXPECT_EQ(step(), GUIDE_ENTER);
    ASSERT_NE(guide(), nullptr);

    tap(start());
    EXPECT_TRUE(popup()->hasStarted());
    // Two flags are told apart here: the start ends the gate stage, while the guide as a whole
    // stays on.
    EXPECT_FALSE(DataInit::sharedData()->getIsGuideGate());
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(DataInit::sharedData()->getIsGuide()) << "the battle's own tour comes next";
}

// No direction key is pressed in this test: the focus has to follow the tour from slot to slot and
// on to the confirm button, so that OK alone is enough.
TEST_F(PreparationTour, TheRemotesOkPressesWhatEachStepPointsAt) {
    enterFromTheShop();
    EXPECT_EQ(popup()->getFocus(), Pop::FOCUS_LEFT_SLOT);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(step(), GUIDE_SELECT_ITEM2);
    EXPECT_EQ(popup()->getFocus(), Pop::FOCUS_HP_SLOT);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(popup()->getFocus(), Pop::FOCUS_TIME_SLOT);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(step(), GUIDE_POWER);
    // Passes both banners in one go, again with 0.1 s to spare.
    advance(2 * InGameLayer::BANNER_SECONDS + 0.1f);
    EXPECT_EQ(popup()->getFocus(), Pop::FOCUS_CONFIRM);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_TRUE(popup()->hasStarted());
    EXPECT_FALSE(DataInit::sharedData()->getIsGuideGate());
    for (int prop : {popup()->getLeftProp(), int(Pop::HP), int(Pop::TIME)})
        EXPECT_TRUE(popup()->reservation(prop).isReserved()) << prop;
}

TEST_F(PreparationTour, ClosingThePopupTakesTheTipPanelAndItsTickerAway) {
    // With the guide off no tour opens the pop-up, so the test opens it through the level button's
    // own handler.
    DataInit::sharedData()->updateGuide(false);
    ke::Scene* made = InGameLayer::CreateScene(1, false, true);
    ke::Director::getInstance()->replaceScene(made);
    frame();
    map = static_cast<LevelMapScene*>(made)->getLayer();
    advance(0.5f);
    map->menu_pass(map->getLevelButton(1));
    advance(0.5f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(map->getTipPanel()->isVisible());
    ASSERT_NE(map->getTipLabel(), nullptr);

    press(KeyCodes::BACK);
    advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(map->getTipPanel()->isVisible());
    EXPECT_EQ(map->getTipLabel(), nullptr);
    // A long wait, so that a restart scheduled for later would have shown itself by now.
    advance(30.0f);
    EXPECT_EQ(map->getTipLabel(), nullptr) << "the ticker does not start again on its own";
}

}  // namespace
