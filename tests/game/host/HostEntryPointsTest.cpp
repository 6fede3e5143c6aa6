#include "game/host/HostEntryPoints.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "tests/game/player/CloudTest.h"

namespace {

const char* const NEW_PLAYER_TOAST = "Welcome! Your new game starts now.";

class HostEntryPointsTest : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        // The toasts' texts come from the shipped strings file.
        useResources(resourcesRoot());
    }
};

TEST_F(HostEntryPointsTest, LoginWithoutADocumentStartsAFirstRunSaveAndUploadsIt) {
    // An old save on this device, of a player who is not the one logging in.
    Userdata* old = Userdata::sharedUserdata();
    old->updateMoney(-1000);
    store()->setIntegerForKey("prop5", 0);
    store()->setIntegerForKey("physical_number_of_times", 4);
    DataInit::sharedData()->updateUpLevelStar(3, 2);
    DataInit::sharedData()->updateLastLevel(4);
    ASSERT_EQ(store()->getIntegerForKey("uid", -1), -1);

    Java_com_core_JniCall_loginSuccess(UID, "");

    EXPECT_EQ(host.toasts(), std::vector<std::string>{NEW_PLAYER_TOAST});
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    for (const char* key : {"money", "prop5", "physical_number_of_times", "uplevel_star_3", "lastlevel"})
        EXPECT_FALSE(store()->hasKey(key)) << key;
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    Userdata* save = Userdata::sharedUserdata();
    EXPECT_EQ(save->money, 1200);
    EXPECT_EQ(save->prop[5], 3);
    EXPECT_TRUE(save->firstGame);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 1);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(3), 5);

    // The new save goes up under the id that arrived with the login.
    ASSERT_TRUE(pumpUntil([&] { return server.stored(UID).has_value(); }));
    const nlohmann::json document = nlohmann::json::parse(*server.stored(UID));
    EXPECT_EQ(server.received().at(0).query.at("uid"), std::to_string(UID));
    EXPECT_EQ(document["money"], 1200);
    EXPECT_EQ(document["prop5"], 3);
    EXPECT_EQ(document["lastlevel"], 1);
    EXPECT_EQ(document["uplevel_star_3"], 5);
    EXPECT_EQ(document["firstgame"], true);
}

TEST_F(HostEntryPointsTest, ANullDocumentIsAPlayerWithoutOne) {
    Userdata::sharedUserdata()->updateMoney(-1000);
    Java_com_core_JniCall_loginSuccess(UID, nullptr);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 1200);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{NEW_PLAYER_TOAST});
}

TEST_F(HostEntryPointsTest, HostButtonsArriveAsAKeyPressAndItsRelease) {
    std::vector<std::string> heard;
    ke::EventListenerKeyboard* listener = ke::EventListenerKeyboard::create();
    listener->onKeyPressed = [&heard](int code, ke::Event*) {
        heard.push_back("down " + std::to_string(code));
    };
    listener->onKeyReleased = [&heard](int code, ke::Event*) {
        heard.push_back("up " + std::to_string(code));
    };
    ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    Java_com_morvik_kelvane_KelvaneDefensive_clickX();
    Java_com_morvik_kelvane_KelvaneDefensive_clickNumber(257);
    Java_com_morvik_kelvane_KelvaneDefensive_clickNumber(187);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down 147", "up 147", "down 147", "up 147", "down 77", "up 77"}));
    ke::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(HostEntryPointsTest, LogoutChangesNothingAndExitEndsTheGame) {
    store()->setIntegerForKey("uid", UID);
    Java_com_core_JniCall_loginOut();
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    EXPECT_STREQ(Java_com_morvik_kelvane_KelvaneDefensive_nativeGetString(), "");
    Java_com_morvik_kelvane_KelvaneDefensive_nativeExit();
    ke::Director::getInstance()->mainLoop(1.0f / 60.0f);  // the engine ends at the next frame
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
}

}  // namespace
