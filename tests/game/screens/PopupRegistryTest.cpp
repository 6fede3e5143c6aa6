/*
 * Opens popups by a text made of a name, a colon and an argument, and checks that they hang on the
 * given parent at the given z order or, on failure, that nothing is added.
 */
#include "game/screens/PopupRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"
#include "game/support/SceneTest.h"

namespace {

class PopupRegistryTest : public SceneTest {};

TEST_F(PopupRegistryTest, ThePopupLandsOnTheParentAtItsZAndAMissingOneOnNothing) {
    PopupRegistry& registry = PopupRegistry::getInstance();
    registry.add("popuptest", [](const std::string& argument) -> ke::Node* {
        // Plays a registered name whose popup cannot be made.
        if (argument == "refuse") return nullptr;
        ke::Layer* layer = ke::Layer::create();
        layer->setName(argument);
        return layer;
    });
    ke::Node* popup = registry.open("popuptest:9", scene(), 10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(popup->getName(), "9");

    // Taken with the first popup attached, so a refusal, an unknown name and a null parent must
    // each leave it unchanged.
    const auto children = scene()->getChildrenCount();
    EXPECT_EQ(registry.open("popuptest:refuse", scene(), 10), nullptr);
    EXPECT_EQ(registry.open("nosuchpopup", scene(), 10), nullptr);
    EXPECT_EQ(registry.open("popuptest:1", nullptr, 10), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

}  // namespace
