/*
 * Checks that replacing the running screen by a text request takes effect only after the
 * transition, and not at all when no scene can be made, and pins down the text of the requests. A
 * test factory records the argument and the scene it made, for the tests to compare with the
 * running scene.
 */
#include "game/screens/ScreenFlow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Scene.h"
#include "game/support/SceneTest.h"

namespace {

// The registry outlives the test, so its factory keeps what it saw in statics, not in the fixture.
std::string s_argument;
ke::Scene* s_made = nullptr;

class ScreenFlowTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        ke::SceneRegistry::getInstance().add("flowtest", [](const std::string& argument) -> ke::Scene* {
            s_argument = argument;
            s_made = argument == "refuse" ? nullptr : ke::Scene::create();
            return s_made;
        });
    }
};

TEST_F(ScreenFlowTest, AScreenThatIsNotThereLeavesThePlayerWhereTheyAre) {
    EXPECT_FALSE(ScreenFlow::replace("nosuchscreen:3", ScreenFlow::Transition::Fade, 0.5f));
    EXPECT_FALSE(ScreenFlow::replace("flowtest:refuse"));
    // Longer than the 0.5 s fade asked for above, so a replacement begun by mistake would be
    // finished and seen.
    advance(1);
    EXPECT_EQ(ke::Director::getInstance()->getRunningScene(), scene());
}

TEST_F(ScreenFlowTest, TheNamedScreenReplacesTheRunningOneAfterItsTransition) {
    ASSERT_TRUE(ScreenFlow::replace("flowtest:7", ScreenFlow::Transition::MoveInFromLeft, 0.3f));
    EXPECT_EQ(s_argument, "7");
    frame();
    EXPECT_NE(ke::Director::getInstance()->getRunningScene(), s_made) << "still moving in";
    advance(0.5f);
    EXPECT_EQ(ke::Director::getInstance()->getRunningScene(), s_made);
}

TEST(ScreenFlowRequests, NamesAndArgumentsInTheOrderTheScreensRead) {
    EXPECT_EQ(ScreenFlow::title(), "title");
    // Flags are written as 1 and 0 in argument order; the two map cases set opposite flags, so
    // swapping them would show.
    EXPECT_EQ(ScreenFlow::levelMap(12, true, false), "map:12:1:0");
    EXPECT_EQ(ScreenFlow::levelMap(51, false, true), "map:51:0:1");
    EXPECT_EQ(ScreenFlow::battle(3), "battle:3");
    EXPECT_EQ(ScreenFlow::shop(2), "shop:2");
    EXPECT_EQ(ScreenFlow::strengthen(0), "strengthen:0");
    EXPECT_EQ(ScreenFlow::cardDraw(1), "draw:1");
}

}  // namespace
