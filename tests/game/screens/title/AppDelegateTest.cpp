/*
 * Starts the application object inside the test and checks what launching leaves in the director,
 * with the title and without it. Both cases reset the director first, so the scene found
 * afterwards, or the lack of one, is the launch's own doing.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "game/player/Userdata.h"
#include "game/screens/title/AppDelegate.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

class AppDelegateTest : public TitleFixture {};

}  // namespace

TEST_F(AppDelegateTest, StartUpShowsTheWholeDesignAreaAndOpensTheTitle) {
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    // Differs from 1/60, so the later check proves that launching sets the interval.
    director->setAnimationInterval(0.5);
    AppDelegate game;
    ASSERT_EQ(ke::Application::getInstance(), &game);
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    frame();
    EXPECT_NE(dynamic_cast<WelcometoGame*>(director->getRunningScene()), nullptr);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), ke::Size(540, 960));

    game.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    game.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(AppDelegateTest, ASceneStartedByNameTakesThePlaceOfTheTitle) {
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    // With false the launch puts up no scene, which leaves the place free for one opened by name.
    AppDelegate game(false);
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_EQ(director->getSceneCount(), 0u);
    EXPECT_TRUE(Userdata::sharedUserdata()->firstGame) << "no title was built, so no first visit";
}
