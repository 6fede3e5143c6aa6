/*
 * Calls the exported entry points directly, as the host would, and checks what each one leaves
 * behind. A login is followed through the local store, the shared Userdata and DataInit objects,
 * the toasts shown on the host and finally the document that reaches the test server. The upload
 * arrives later than the login call returns, so tests that read it pump until the server has
 * stored it. The remaining tests cover key events, logout and exit, whose effects show in the
 * event dispatcher, the store and the director.
 */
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

// Compared exactly with the toast, whose text is read from the shipped strings, so a change of
// wording there has to be repeated here.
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
    // A save on this device that was opened but never played: only switches and counters moved.
    Userdata::sharedUserdata();
    // Each value is set away from what a fresh save holds, so the reset shows: sound_on and
    // firstgame must come back true, and tips_num goes from 4 to 1 in the uploaded document.
    store()->setBoolForKey("sound_on", false);
    store()->setBoolForKey("firstgame", false);
    store()->setIntegerForKey("tips_num", 4);
    store()->setIntegerForKey("physical_number_of_times", 4);
    // The fallback -1 confirms that no account id has been stored before the login.
    ASSERT_EQ(store()->getIntegerForKey("uid", -1), -1);

    Java_com_core_JniCall_loginSuccess(UID, "");

    EXPECT_EQ(host.toasts(), std::vector<std::string>{NEW_PLAYER_TOAST});
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    // The old keys must be gone from the store, not merely rewritten with their defaults.
    for (const char* key : {"sound_on", "firstgame", "tips_num", "physical_number_of_times"})
        EXPECT_FALSE(store()->hasKey(key)) << key;
    // The fallback is true, so a false result can only come from a stored value: the login must
    // have written this key.
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    // Fetched after the login, so the checks read the object that is current once the save has
    // been reset.
    Userdata* save = Userdata::sharedUserdata();
    EXPECT_EQ(save->money, 1200);
    EXPECT_TRUE(save->soundOn);
    EXPECT_TRUE(save->firstGame);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 1);

    // The new save goes up under the id that arrived with the login.
    ASSERT_TRUE(pumpUntil([&] { return server.stored(UID).has_value(); }));
    const nlohmann::json document = nlohmann::json::parse(*server.stored(UID));
    EXPECT_EQ(server.received().at(0).query.at("uid"), std::to_string(UID));
    EXPECT_EQ(document["money"], 1200);
    EXPECT_EQ(document["tips_num"], 1);
    EXPECT_EQ(document["lastlevel"], 1);
    EXPECT_EQ(document["firstgame"], true);
}

TEST_F(HostEntryPointsTest, LoginWithoutADocumentKeepsWhatWasPlayedOfflineAndUploadsIt) {
    // Level 1 won at three stars before the account existed.
    Userdata* played = Userdata::sharedUserdata();
    // updateMoney takes a difference, not a balance: the starting 1200 plus 53121 gives the 54321
    // expected below. Money, stars and a last level beyond 1 are what set this save apart from the
    // unplayed one in the test before, and they must survive the login.
    played->updateMoney(54321 - 1200);
    DataInit::sharedData()->updateUpLevelStar(1, 3);
    DataInit::sharedData()->updateUpLevelStar(2, 0);
    DataInit::sharedData()->updateLastLevel(2);
    store()->setBoolForKey("isguide_startgame", false);

    Java_com_core_JniCall_loginSuccess(UID, "");

    EXPECT_TRUE(host.toasts().empty()) << "not greeted as a new player";
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 54321);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(1), 3);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 2);
    // As the fallback is true, false proves that the key written before the login is still stored.
    EXPECT_FALSE(store()->getBoolForKey("isguide_startgame", true)) << "the tutorial stays done";

    ASSERT_TRUE(pumpUntil([&] { return server.stored(UID).has_value(); }));
    const nlohmann::json document = nlohmann::json::parse(*server.stored(UID));
    EXPECT_EQ(document["money"], 54321);
    EXPECT_EQ(document["uplevel_star_1"], 3);
    EXPECT_EQ(document["lastlevel"], 2);
}

TEST_F(HostEntryPointsTest, ANullDocumentIsAPlayerWithoutOne) {
    Userdata::sharedUserdata();
    store()->setBoolForKey("music_on", false);
    // A null pointer must be accepted and take the first-run path: music_on, switched off above,
    // is on again afterwards and the greeting appears.
    Java_com_core_JniCall_loginSuccess(UID, nullptr);
    EXPECT_TRUE(Userdata::sharedUserdata()->musicOn);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{NEW_PLAYER_TOAST});
}

TEST_F(HostEntryPointsTest, HostButtonsArriveAsAKeyPressAndItsRelease) {
    std::vector<std::string> heard;
    ke::EventListenerKeyboard* listener = ke::EventListenerKeyboard::create();
    // Both handlers hold a reference to the local list, so the listener has to be removed before
    // this test returns. The dispatcher outlives the test and could otherwise call into a dead
    // list.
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
    // No frame runs between the clicks and this check, so the events must be delivered inside each
    // call. Each click gives its press and release before the next one starts; clickX and
    // clickNumber(257) both arrive as 147, and 187 arrives as 77.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down 147", "up 147", "down 147", "up 147", "down 77", "up 77"}));
    ke::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(HostEntryPointsTest, LogoutChangesNothingAndExitEndsTheGame) {
    store()->setIntegerForKey("uid", UID);
    Java_com_core_JniCall_loginOut();
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    // Compares the characters of the returned C string, not its address.
    EXPECT_STREQ(Java_com_morvik_kelvane_KelvaneDefensive_nativeGetString(), "");
    Java_com_morvik_kelvane_KelvaneDefensive_nativeExit();
    ke::Director::getInstance()->mainLoop(1.0f / 60.0f);  // the engine ends at the next frame
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
}

}  // namespace
