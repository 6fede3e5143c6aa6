/*
 * Plays the save's way to the cloud service and back against a test server. Uploading turns the
 * local state into one JSON document, and restoring, by a query or by the host's login call,
 * writes a document into the store, from which the save and the level registry are read again. The
 * tests hold restoring to all or nothing: a document with one bad member changes no local value
 * and shows a toast. The store, the two shared objects and the user id are common state, and
 * without a valid user id nothing is sent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DataInit.h"
#include "game/host/HostEntryPoints.h"
#include "game/player/Userdata.h"
#include "tests/game/player/CloudTest.h"

namespace {

// Compared with the toast word for word, so it has to match the shipped strings file.
const char* const RESTORE_FAILED_TOAST = "Could not restore your saved game.";

class CloudSaveTest : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        // The toasts' texts come from the shipped strings file.
        useResources(resourcesRoot());
        // The tests start with a logged-in user; the last one takes the id away again.
        store()->setIntegerForKey("uid", UID);
    }

    // Uploads the save and gives back the text the service received.
    std::string uploaded() {
        // Counted first, because the server may already hold requests and a stored document from
        // earlier in the test.
        const size_t before = server.received().size();
        Userdata::UpGameData();
        EXPECT_TRUE(pumpUntil([&] { return server.received().size() > before && server.stored(UID); }));
        // The expectation above does not stop the test, so a failed upload yields an empty text
        // here instead of reading a missing value.
        return server.stored(UID).value_or("");
    }

    // Every member of the document a fresh device uploads.
    static nlohmann::json freshDocument() {
        nlohmann::json d;
        for (const char* key :
             {"is_beginner", "sound_effect", "sound_background", "isguide", "isguide_startgame",
              "isguide_bomb", "isguide_task", "isguide_gate", "isguide_yaoshui", "isguide_enter"})
            d[key] = true;
        d["isShowTimePop"] = false;
        d["lastlevel"] = 1;
        d["lastuplevel"] = 51;
        // Levels 1 and 51, the same numbers as the two last-level members, start with 0 stars; the
        // other 98 start with 5.
        for (int level = 1; level <= 100; ++level)
            d["uplevel_star_" + std::to_string(level)] = level == 1 || level == 51 ? 0 : 5;
        // Merges these members into those set above; update adds to the object and does not
        // replace it.
        d.update(nlohmann::json{
            {"money", 1200},
            {"prop1", 3},
            {"prop2", 1},
            {"prop3", 1},
            {"prop4", 1},
            {"prop5", 3},
            {"prop8", 30},
            {"prop9", 3},
            {"prop_hp", 2},
            {"chip1", 9},
            {"chip2", 9},
            {"num1_residue_need1", 600},
            {"num0_residue_need2", 1},
            {"num0_residue_need3", 1},
            {"num1_lv", 1},
            {"num2_lv", 1},
            {"ago_time", DEFAULT_NOW},
            {"the_remaining_days_value_1", 0},
            {"the_remaining_days_value_2", 0},
            {"the_remaining_days_value_3", 0},
            {"the_remaining_days_value_4", 0},
            {"double_number_of_times", 0},
            {"physical_number_of_times", 0},
            {"perfect_number_of_times", 0},
            {"yday", 356},
            {"tips_num", 1},
            {"caozuo_tip_num", 0},
            {"sound_on", true},
            {"music_on", true},
            {"Infinite_physical", false},
            {"firstgame", true},
            {"praise", false},
        });
        return d;
    }

    // A document in which every member differs from its default.
    static nlohmann::json changedDocument() {
        nlohmann::json d = freshDocument();
        // Numbers count up from 1001, so each plain number is different and two members mixed up
        // in a restore would be noticed.
        int next = 1000;
        for (auto& [key, value] : d.items()) {
            if (value.is_boolean()) {
                value = !value.get<bool>();
            } else if (key.rfind("uplevel_star_", 0) == 0) {
                // The prefix has 13 characters, so the rest is the level. Level 7 gives 7 % 4 + 1
                // = 4; results run from 1 to 4 and so differ from both defaults, 0 and 5.
                value = (std::stoi(key.substr(13)) % 4) + 1;
            } else {
                value = ++next;
            }
        }
        // These two are level numbers, so they get values within the 100 levels instead of the
        // running counter's.
        d["lastlevel"] = 37;
        d["lastuplevel"] = 77;
        // Back to its default, because an upload sends 0 for it whatever was stored.
        d["physical_number_of_times"] = 0;
        return d;
    }
};

TEST_F(CloudSaveTest, AFreshSaveUploadsEveryMemberWithItsDefaultInNameOrder) {
    const std::string text = uploaded();
    const nlohmann::json document = nlohmann::json::parse(text);
    // 13 members set singly or in the first loop, 100 star counts and 32 from the merged list.
    EXPECT_EQ(document.size(), 145u);
    EXPECT_EQ(document, freshDocument());
    EXPECT_EQ(text, freshDocument().dump());  // compact, members sorted by name
    // Capitals sort before small letters, which puts this member first. Searching backwards from
    // position 0 tests for a prefix.
    EXPECT_EQ(text.rfind(R"({"Infinite_physical":false,"ago_time":)", 0), 0u);
}

TEST_F(CloudSaveTest, FreeStartsAreAlwaysUploadedAsNone) {
    Userdata::sharedUserdata()->freeStartTimes = 3;
    // Memory and store hold different non-zero numbers, so the 0 in the upload can have come from
    // neither.
    store()->setIntegerForKey("physical_number_of_times", 9);
    EXPECT_EQ(nlohmann::json::parse(uploaded())["physical_number_of_times"], 0);
}

TEST_F(CloudSaveTest, ADocumentRestoredOnAnotherDeviceUploadsTheSameAgain) {
    nlohmann::json document = changedDocument();
    // Non-zero on purpose: the store takes over the 4, yet the save reads no free starts and the
    // next upload says 0.
    document["physical_number_of_times"] = 4;
    Java_com_core_JniCall_loginSuccess(UID, document.dump().c_str());

    // Every member is in the store, but the first title screen is never shown again.
    for (const auto& [key, value] : document.items()) {
        SCOPED_TRACE(key);
        if (key == "firstgame") continue;
        if (value.is_boolean()) {
            // The fallback is the opposite of the expected value, so a key missing from the store
            // fails; the -7 below does the same for numbers.
            EXPECT_EQ(store()->getBoolForKey(key, !value.get<bool>()), value.get<bool>());
        } else {
            EXPECT_EQ(store()->getIntegerForKey(key, -7), value.get<int>());
        }
    }
    EXPECT_FALSE(store()->getBoolForKey("firstgame", true));
    EXPECT_EQ(store()->getIntegerForKey("uid", -1), UID);
    EXPECT_TRUE(host.toasts().empty());
    EXPECT_TRUE(receivedOnceSettled(0));  // a restore uploads nothing by itself

    // The registry and the save were read again from the store.
    Userdata* save = Userdata::sharedUserdata();
    // The save is fetched after the restore, so these values are the ones read back from the
    // store.
    EXPECT_EQ(save->money, document["money"].get<int>());
    EXPECT_EQ(save->prop[8], document["prop8"].get<int>());
    EXPECT_EQ(save->freeStartTimes, 0);
    EXPECT_FALSE(save->firstGame);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 37);
    EXPECT_EQ(DataInit::sharedData()->getLastUpLevel(), 77);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(7), document["uplevel_star_7"].get<int>());

    nlohmann::json expected = document;
    expected["firstgame"] = false;
    expected["physical_number_of_times"] = 0;
    expected["isguide"] = false;  // the registry switches the battle tutorial off on every load
    EXPECT_EQ(nlohmann::json::parse(uploaded()), expected);
}

TEST_F(CloudSaveTest, ADocumentThatIsNotASaveLeavesTheLocalOneAlone) {
    // Broken syntax, roots that are not objects, then members of the wrong type. 4294967296 is 2
    // to the power of 32, which does not fit a 32-bit int. The last document has two good members
    // beside a bad one, and those must not be applied either.
    const char* const documents[] = {
        "{\"money\":5",
        "[1,2]",
        "\"money\"",
        R"({"money":"5"})",
        R"({"money":5.5})",
        R"({"money":4294967296})",
        R"({"sound_on":1})",
        R"({"lastlevel":true})",
        R"({"uplevel_star_9":null})",
        R"({"money":5,"prop5":9,"Infinite_physical":"yes"})",
    };
    Userdata* save = Userdata::sharedUserdata();
    // Leaves 1200 - 1000 = 200, a value found neither in the defaults nor in the documents.
    save->updateMoney(-1000);
    store()->setIntegerForKey("prop5", 7);
    store()->setIntegerForKey("uplevel_star_9", 2);
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        // Cleared for each document, so that exactly one toast per failure is checked.
        host.calls.clear();
        Java_com_core_JniCall_loginSuccess(UID, text);
        EXPECT_EQ(host.toasts(), std::vector<std::string>{RESTORE_FAILED_TOAST});
        EXPECT_EQ(Userdata::sharedUserdata()->money, 200);
        EXPECT_EQ(store()->getIntegerForKey("money", -1), 200);
        EXPECT_EQ(store()->getIntegerForKey("prop5", -1), 7);
        EXPECT_EQ(store()->getIntegerForKey("uplevel_star_9", -1), 2);
        // The key was never written locally, so its absence shows that the failed restore did not
        // store it.
        EXPECT_FALSE(store()->hasKey("sound_on"));
        EXPECT_TRUE(store()->getBoolForKey("firstgame", true));
    }
    EXPECT_TRUE(receivedOnceSettled(0));
}

TEST_F(CloudSaveTest, AFailedQueryLeavesTheLocalSaveAlone) {
    Userdata::sharedUserdata()->updateMoney(-1000);
    server.answerWith({500, R"({"code":500})"});
    Userdata::GetGameData();
    // The answer comes later, and the toast is the sign that it has been handled; without it the
    // checks below would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return !host.toasts().empty(); }));
    EXPECT_EQ(host.toasts(), std::vector<std::string>{RESTORE_FAILED_TOAST});
    EXPECT_EQ(store()->getIntegerForKey("money", -1), 200);
    EXPECT_EQ(Userdata::sharedUserdata()->money, 200);
}

TEST_F(CloudSaveTest, AnEmptyStoredDocumentIsAFailureNotANewPlayer) {
    // Adds the difference to the starting 1200, which makes 54321, a sum no new player has.
    Userdata::sharedUserdata()->updateMoney(54321 - 1200);
    DataInit::sharedData()->updateUpLevelStar(2, 3);
    // The service knows this user but holds an empty text. Taking that for a new player would risk
    // replacing the real progress.
    server.store(UID, "");
    Userdata::GetGameData();
    ASSERT_TRUE(pumpUntil([&] { return !host.toasts().empty(); }));
    EXPECT_EQ(host.toasts(), std::vector<std::string>{RESTORE_FAILED_TOAST});
    EXPECT_EQ(Userdata::sharedUserdata()->money, 54321);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(2), 3);
    EXPECT_EQ(server.received().size(), 1u) << "only the query: nothing uploaded over the cloud copy";
}

TEST_F(CloudSaveTest, MembersADocumentLacksKeepTheirLocalValues) {
    store()->setIntegerForKey("prop1", 8);
    server.store(UID, R"({"money":5,"lastlevel":12})");
    Userdata::GetGameData();
    // A successful restore shows no toast, so the wait is for the new amount to reach the store.
    ASSERT_TRUE(pumpUntil([&] { return store()->getIntegerForKey("money", -1) == 5; }));
    EXPECT_EQ(Userdata::sharedUserdata()->money, 5);
    EXPECT_EQ(Userdata::sharedUserdata()->prop[1], 8);
    EXPECT_EQ(DataInit::sharedData()->getLastLevel(), 12);
    // Cleared although the document does not mention it: a restored player is not a new one.
    EXPECT_FALSE(Userdata::sharedUserdata()->firstGame);
}

TEST_F(CloudSaveTest, NothingIsUploadedWithoutAUser) {
    // -1 stands for nobody logged in; both the upload and the query must then stay silent.
    store()->setIntegerForKey("uid", -1);
    Userdata::UpGameData();
    Userdata::GetGameData();
    EXPECT_TRUE(receivedOnceSettled(0));
}

}  // namespace
