/*
 * Checks that the key-value store keeps its values across closing, deletion, backup and the
 * killing of a writing process. Tests reach the store through its singleton; destroying the
 * instance closes it, and the next access opens the file again, so later reads come from disk. The
 * kill tests fork a child that writes numbered keys and reports them over a pipe, kill it, and
 * then look for the reported keys in the same store. The parent must hold no instance at the fork,
 * or the child would inherit it instead of opening its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"

namespace ke {
namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    // A fixture object is built anew for each test, so no test sees the directory of another.
    test::ScratchDataDir data;
    UserDefault* store() { return UserDefault::getInstance(); }
    void reopen() { UserDefault::destroyInstance(); }
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store()->getBoolForKey("beginner"));
    EXPECT_TRUE(store()->getBoolForKey("beginner", true));
    EXPECT_EQ(store()->getIntegerForKey("money"), 0);
    EXPECT_EQ(store()->getIntegerForKey("money", 1200), 1200);
    EXPECT_EQ(store()->getStringForKey("name", "x"), "x");
    EXPECT_FALSE(store()->hasKey("money"));
}

TEST_F(UserDefaultTest, ValuesSurviveClosingAndReopening) {
    store()->setBoolForKey("beginner", false);
    store()->setBoolForKey("soundOn", true);
    // INT_MIN is spelled as a subtraction because 2147483648 alone does not fit an int.
    store()->setIntegerForKey("money", -2147483647 - 1);
    store()->setIntegerForKey("prop1", 3);
    // A second write to the same key replaces the first, so 4 and not 3 is read back.
    store()->setIntegerForKey("prop1", 4);
    store()->setDoubleForKey("ratio", 0.1);
    // The length is needed: without it the string would end at the embedded zero and hold just
    // "a".
    store()->setStringForKey("token", std::string("a\0b'\"", 5));
    reopen();
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    EXPECT_TRUE(store()->getBoolForKey("soundOn"));
    EXPECT_EQ(store()->getIntegerForKey("money"), -2147483647 - 1);
    EXPECT_EQ(store()->getIntegerForKey("prop1"), 4);
    // The comparison is exact on purpose. 0.1 has no finite binary form, so a store that rounded
    // it on the way would be noticed.
    EXPECT_EQ(store()->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(store()->getStringForKey("token"), std::string("a\0b'\"", 5));
    EXPECT_EQ(store()->getFilePath(), data.file(UserDefault::kFileName));
}

TEST_F(UserDefaultTest, DeleteKeyAndDeleteStore) {
    store()->setIntegerForKey("a", 1);
    store()->setIntegerForKey("b", 2);
    store()->deleteValueForKey("a");
    store()->deleteValueForKey("never-there");
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("b"), 2);
    // The same store must go on working after this: reads give defaults at once, and the next
    // write is kept without a reopen by the caller.
    store()->deleteBackingStore();
    EXPECT_EQ(store()->getIntegerForKey("b", -1), -1);
    store()->setIntegerForKey("c", 3);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("b", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("c"), 3);
}

TEST_F(UserDefaultTest, UsesWriteAheadLogging) {
    store()->setIntegerForKey("a", 1);
    // Looked for while the store is still open, since a clean close may fold the log into the main
    // file and remove it.
    EXPECT_TRUE(std::filesystem::exists(data.file(std::string(UserDefault::kFileName) + "-wal")));
}

TEST_F(UserDefaultTest, NumbersBeyondThirtyTwoBitsAreNotCutDown) {
    // Text is read back through the number getters. 99999999999 is above INT_MAX, so the 32-bit
    // getter stops at the limit while the 64-bit one gives it whole; text without a number gives
    // the caller's default.
    store()->setStringForKey("money", "99999999999");
    store()->setStringForKey("debt", "-99999999999");
    store()->setStringForKey("huge", "123456789012345678901234567890");
    store()->setStringForKey("word", "plenty");
    // This is 2^53 + 1, which a double cannot hold: a detour through one would give a number
    // ending in 992.
    EXPECT_TRUE(store()->setInteger64ForKey("big", 9007199254740993LL));
    reopen();
    EXPECT_EQ(store()->getInteger64ForKey("money"), 99999999999LL);
    EXPECT_EQ(store()->getIntegerForKey("money"), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("debt"), INT_MIN);
    EXPECT_EQ(store()->getInteger64ForKey("huge"), LLONG_MAX);
    EXPECT_EQ(store()->getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store()->getInteger64ForKey("big"), 9007199254740993LL);
}

TEST_F(UserDefaultTest, BackupKeepsTheStoreAsItWasBeforeAWipe) {
    store()->setIntegerForKey("money", 4321);
    ASSERT_TRUE(store()->writeBackup());
    store()->deleteBackingStore();
    store()->setIntegerForKey("money", 1200);
    // A wipe of an empty store must not replace the good copy with nothing.
    store()->deleteBackingStore();
    // The store is empty by now, yet the call must report success and leave the copy with 4321 in
    // place.
    ASSERT_TRUE(store()->writeBackup());
    reopen();
    EXPECT_FALSE(store()->hasKey("money"));
    // Fetched before the instance goes, because asking afterwards would open the store again while
    // its file is being overwritten.
    const std::string backup = store()->getBackupPath();
    UserDefault::destroyInstance();

    ASSERT_TRUE(std::filesystem::copy_file(backup, data.file(UserDefault::kFileName),
                                           std::filesystem::copy_options::overwrite_existing));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("money"), 4321);
    EXPECT_EQ(store()->getBackupPath(), data.file(UserDefault::kBackupFileName));
}

// The child writes keys k, k+1, ... and reports each one on the pipe once its setter has returned.
[[noreturn]] void writeUntilKilled(int firstKey, int reportFd) {
    UserDefault* store = UserDefault::getInstance();
    for (int key = firstKey;; ++key) {
        // The value is derived from the key, so one stored under the wrong key is noticed: key 3
        // must hold 22. The exit codes let the parent tell a failed write from a kill.
        if (!store->setIntegerForKey("key" + std::to_string(key), key * 7 + 1)) _exit(2);
        if (write(reportFd, &key, sizeof key) != sizeof key) _exit(1);
    }
}

// Reads reports until the child has made `killAfter` of them, kills it, then drains what it had
// already reported. Returns every reported key.
std::vector<int> collectReportsAndKill(pid_t child, int readFd, int killAfter) {
    std::vector<int> reported;
    int key;
    bool killed = false;
    while (read(readFd, &key, sizeof key) == sizeof key) {
        reported.push_back(key);
        // The loop goes on after the kill, so reports still in the pipe count too: with killAfter
        // 5 the result may hold 5 keys or more.
        if (!killed && static_cast<int>(reported.size()) >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    // Reached when the pipe ended early. A child that has already exited keeps its exit status, so
    // waitpid still shows that it was not killed.
    if (!killed) kill(child, SIGKILL);
    return reported;
}

// Runs a child writing keys from firstKey on and kills it once it has reported `killAfter` acknowledged
// writes; the keys it reported, or nothing (with a failure) when it could not run or was not killed.
std::vector<int> writesBeforeKill(int firstKey, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(fds[0]);
        // Never returns, so the child cannot run on into the parent's half or into further tests.
        writeUntilKilled(firstKey, fds[1]);
    }
    // The parent's write end must be closed before reading, or the pipe would never report its end
    // and the reader would wait for ever.
    close(fds[1]);
    std::vector<int> reported = collectReportsAndKill(child, fds[0], killAfter);
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the writer ended on its own: " << status;
        return {};
    }
    return reported;
}

// scripts/store-kill-test runs this with many more trials than the suite can afford.
int killTrials() {
    const char* trials = std::getenv("KELVANE_STORE_KILL_TRIALS");
    // An unset variable, text without a number, zero and negative numbers give 25.
    return trials && std::atoi(trials) > 0 ? std::atoi(trials) : 25;
}

TEST_F(UserDefaultTest, EveryReturnedWriteSurvivesSigkill) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfter(1, 40);
    int nextKey = 0;
    const int trials = killTrials();
    for (int trial = 0; trial < trials; ++trial) {
        // Needed in every trial, because the checks of the trial before opened the store again.
        UserDefault::destroyInstance();
        const std::vector<int> reported = writesBeforeKill(nextKey, killAfter(random));
        ASSERT_FALSE(reported.empty());
        // This trial's writes after its kill; the earlier ones once more at the end.
        for (int key = nextKey; key <= reported.back(); ++key) {
            ASSERT_EQ(store()->getIntegerForKey("key" + std::to_string(key), -1), key * 7 + 1)
                << "trial " << trial << " lost key " << key;
        }
        // Keys are reported in order, so the last is the highest. The key after it may have been
        // stored without a report; the next trial writes it again with the same value.
        nextKey = reported.back() + 1;
    }
    UserDefault::destroyInstance();
    for (int key = 0; key < nextKey; ++key)
        ASSERT_EQ(store()->getIntegerForKey("key" + std::to_string(key), -1), key * 7 + 1)
            << "lost key " << key;
    EXPECT_GT(nextKey, trials);
    RecordProperty("acknowledged_writes", nextKey);
    std::printf("%d kills, %d acknowledged writes, none lost\n", trials, nextKey);
}

// The bot's store skips waiting for the disk, not writing: a killed bot leaves every returned change.
TEST_F(UserDefaultTest, AScratchStoreStillWritesEveryChangeAtOnce) {
    // A guard object, so the setting is undone even when an ASSERT leaves the test early and
    // cannot reach later tests.
    struct Scratch {
        Scratch() { UserDefault::setScratchStore(true); }
        ~Scratch() { UserDefault::setScratchStore(false); }
    } scratch;
    UserDefault::destroyInstance();
    const std::vector<int> reported = writesBeforeKill(0, 30);
    ASSERT_GE(reported.size(), 30u);
    for (int key = 0; key <= reported.back(); ++key)
        ASSERT_EQ(store()->getIntegerForKey("key" + std::to_string(key), -1), key * 7 + 1) << "lost key " << key;
    store()->deleteBackingStore();
    store()->setIntegerForKey("money", 1200);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("money"), 1200);
    EXPECT_FALSE(store()->hasKey("key0"));
}

}  // namespace
}  // namespace ke
