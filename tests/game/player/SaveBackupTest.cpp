// Replacing the whole save (a cloud restore, a new player's fresh start) first keeps a copy of the
// save as it was, and trouble with the store on this device reaches the player as one toast.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueDatabase.h"
#include "engine/platform/UserDefault.h"
#include "game/host/HostEntryPoints.h"
#include "game/host/SaveProblemToasts.h"
#include "game/player/Userdata.h"
#include "game/support/GameStoreTest.h"
#include "tests/game/host/RecordingHostBridge.h"

namespace {

constexpr int UID = 812;

class SaveBackupTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        SaveProblemToasts::install();
        Userdata::sharedUserdata()->updateMoney(3121);
        store()->setIntegerForKey("prop5", 6);
    }
    void TearDown() override {
        // A new player's save goes up at once; its transfer must end before the process does, or it
        // runs into the statics being torn down.
        ke::HttpClient::destroyInstance();
        ke::UserDefault::setProblemListener(nullptr);
        GameStoreTest::TearDown();
    }

    ke::UserDefault* store() { return ke::UserDefault::getInstance(); }
    // A value of the backup file, -1 when it lacks the key or there is no backup.
    int backedUp(const std::string& key) {
        ke::KeyValueDatabase::Opened how;
        auto backup = ke::KeyValueDatabase::open(store()->getBackupPath(), how);
        if (!backup) return -1;
        const auto value = backup->read(key);
        return value ? std::stoi(*value) : -1;
    }

    RecordingHostBridge host;
};

TEST_F(SaveBackupTest, ACloudRestoreKeepsTheSaveItReplaces) {
    Java_com_core_JniCall_loginSuccess(UID, R"({"money":5,"prop5":1})");
    EXPECT_EQ(Userdata::sharedUserdata()->money, 5);
    EXPECT_EQ(backedUp("money"), 4321);
    EXPECT_EQ(backedUp("prop5"), 6);
}

// Only a save without progress is wiped for a new player (one with progress is uploaded instead);
// even so, what it held is kept.
TEST_F(SaveBackupTest, ANewPlayersFreshStartKeepsTheSaveItWipes) {
    Userdata::sharedUserdata()->updateMoney(-3121);
    store()->deleteValueForKey("prop5");
    store()->setIntegerForKey("tips_num", 4);
    store()->setIntegerForKey("physical_number_of_times", 3);
    Java_com_core_JniCall_loginSuccess(UID, "");
    EXPECT_FALSE(store()->hasKey("tips_num")) << "wiped";
    EXPECT_EQ(backedUp("tips_num"), 4);
    EXPECT_EQ(backedUp("physical_number_of_times"), 3);
}

TEST_F(SaveBackupTest, ARefusedDocumentLeavesTheBackupAlone) {
    Java_com_core_JniCall_loginSuccess(UID, R"({"money":"5"})");
    EXPECT_EQ(backedUp("money"), -1);
}

TEST_F(SaveBackupTest, AStoreThatCannotSaveIsToldOnceAsAToast) {
    // The data folder turns into a file: nothing can be written from now on.
    const std::string folder = std::string(std::getenv("KELVANE_DATA_DIR")) + "/blocked";
    std::ofstream(folder) << "a file";
    ke::UserDefault::destroyInstance();
    ke::FileUtils::destroyInstance();
    setenv("KELVANE_DATA_DIR", (folder + "/kelvane").c_str(), 1);
    Userdata::purgeUserdata();
    Userdata* save = Userdata::sharedUserdata();
    for (int i = 0; i < 5; ++i) save->updateMoney(10);
    EXPECT_EQ(store()->getIntegerForKey("money"), 1250);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{SaveProblemToasts::CANNOT_SAVE});
}

TEST_F(SaveBackupTest, ADamagedSaveIsToldOnceAsAToast) {
    const std::string path = store()->getFilePath();
    ke::UserDefault::destroyInstance();
    std::ofstream(path, std::ios::trunc) << std::string(5000, 'x');
    restartGame();
    Userdata::sharedUserdata()->updateMoney(1);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{SaveProblemToasts::DAMAGED_SAVE});
    EXPECT_EQ(store()->getIntegerForKey("money"), 1201);
}

}  // namespace
