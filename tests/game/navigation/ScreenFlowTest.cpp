/*
 * Registers small makers for the shop and the purchase pop-up and checks how ScreenFlow uses them.
 * A request, given directly or as text through SceneRegistry, goes to the maker registered for its
 * type. The scene it returns replaces the running one after the transition, while a pop-up is
 * attached to the given parent. Registrations outlast a test, so SetUp sets the shop's anew and
 * TearDown clears both.
 */
#include "game/navigation/ScreenFlow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/host/SceneRegistry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/support/SceneTest.h"

namespace {

// The registry outlives the test, so its makers keep what they saw in statics, not in the fixture.
std::optional<ShopRequest> s_asked;
// Compared by address only. SetUp does not reset it, so it says something only after the shop's
// maker has run.
ke::Scene* s_made = nullptr;

class ScreenFlowTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        s_asked.reset();
        // A shop that refuses the origin 5, standing in for the real one.
        ScreenFlow::addScene<ShopRequest>([](const ShopRequest& request) -> ke::Scene* {
            s_asked = request;
            s_made = request.origin == 5 ? nullptr : ke::Scene::create();
            return s_made;
        });
    }
    void TearDown() override {
        // A null maker takes the registration back, so the next test does not meet this one's.
        ScreenFlow::addScene<ShopRequest>(nullptr);
        ScreenFlow::addPopup<PurchaseRequest>(nullptr);
        SceneTest::TearDown();
    }
};

TEST_F(ScreenFlowTest, AScreenThatIsNotThereLeavesThePlayerWhereTheyAre) {
    ScreenFlow::addScene<CardDrawRequest>(nullptr);
    EXPECT_FALSE(ScreenFlow::replace(CardDrawRequest{}, ScreenFlow::Transition::Fade, 0.5f));
    EXPECT_FALSE(ScreenFlow::replace(ShopRequest{5}));
    // Twice the length of the fade, so a replacement that had started would be finished by now.
    advance(1);
    EXPECT_EQ(ke::Director::getInstance()->getRunningScene(), scene());
}

TEST_F(ScreenFlowTest, TheRequestedScreenReplacesTheRunningOneAfterItsTransition) {
    ASSERT_TRUE(ScreenFlow::replace(ShopRequest{7}, ScreenFlow::Transition::MoveInFromLeft, 0.3f));
    // The maker runs inside replace(), before any frame has passed.
    ASSERT_TRUE(s_asked);
    EXPECT_EQ(s_asked->origin, 7);
    frame();
    EXPECT_NE(ke::Director::getInstance()->getRunningScene(), s_made) << "still moving in";
    advance(0.5f);
    EXPECT_EQ(ke::Director::getInstance()->getRunningScene(), s_made);
}

TEST_F(ScreenFlowTest, TheHostsTextReachesTheSameMakerAndOnlyARequestItReads) {
    ke::SceneRegistry& byName = ke::SceneRegistry::getInstance();
    EXPECT_NE(byName.create("shop:-1"), nullptr);
    ASSERT_TRUE(s_asked);
    EXPECT_EQ(s_asked->origin, Origin::FROM_RESULT);
    // Cleared so that the request read from shop:-1 cannot hide a call made for one of the refused
    // texts.
    s_asked.reset();
    EXPECT_EQ(byName.create("shop:x"), nullptr);
    EXPECT_EQ(byName.create("shop:101"), nullptr);
    EXPECT_FALSE(s_asked) << "a text the request refuses never reaches the maker";
}

TEST_F(ScreenFlowTest, APopupLandsOnItsParentAtItsZAndTagAndAMissingOneOnNothing) {
    ScreenFlow::addPopup<PurchaseRequest>([](const PurchaseRequest& request, ke::Node&) -> ke::Node* {
        if (request.kind == 0) return nullptr;
        ke::Layer* layer = ke::Layer::create();
        layer->setName(request.encode());
        return layer;
    });
    ke::Node* popup = ScreenFlow::open(PurchaseRequest{.kind = 9, .price = 40}, scene(), 10, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(popup->getTag(), 3);
    EXPECT_EQ(popup->getName(), "9:40");

    // Counted with the first pop-up attached. The misses below are a maker that returns null, a
    // null parent and no maker; none may add a child.
    const auto children = scene()->getChildrenCount();
    EXPECT_EQ(ScreenFlow::open(PurchaseRequest{.kind = 0}, scene(), 10), nullptr);
    EXPECT_EQ(ScreenFlow::open(PurchaseRequest{.kind = 1}, nullptr, 10), nullptr);
    ScreenFlow::addPopup<PurchaseRequest>(nullptr);
    EXPECT_EQ(ScreenFlow::open(PurchaseRequest{.kind = 1}, scene(), 10), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

}  // namespace
