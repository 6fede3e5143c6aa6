/*
 * Registers the title under its name, opens it through the scene registry, sends one key and reads
 * the screen's state dump back as JSON. A frame runs between replaceScene and the key, so the key
 * meets a running title and the dump tells where it moved the focus.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "game/screens/title/TitleRegistration.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

class TitleRegistrationTest : public TitleFixture {};

}  // namespace

TEST_F(TitleRegistrationTest, TheTitleOpensByNameAndDumpsWhatTheRemoteChanged) {
    TitleRegistration::registerScreen();
    ke::SceneRegistry& scenes = ke::SceneRegistry::getInstance();
    EXPECT_EQ(scenes.create("title:1"), nullptr);
    auto* title = dynamic_cast<WelcometoGame*>(scenes.create("title"));
    ASSERT_NE(title, nullptr);
    ke::Director::getInstance()->replaceScene(title);
    frame();
    press(28);
    const auto state =
        nlohmann::json::parse(ke::StateDumpRegistry::getInstance().dump("WelcometoGame", title));
    EXPECT_EQ(state["scene"], "WelcometoGame");
    EXPECT_EQ(state["focus"], "setUp");
    EXPECT_EQ(state["frameVisible"], true);
    EXPECT_EQ(state["packs"], nlohmann::json::array());
    EXPECT_EQ(state["levelMode"], 1);
}
