// The store when the disk will not have it: a damaged file, a folder that cannot be written, a full
// file system. Nothing a setter was given may be lost, and each kind of trouble is told once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/support/ScratchDataDir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

// One report as the listener received it; the fixture keeps them in order of arrival.
struct Told {
    UserDefault::Problem problem;
    std::string detail;
};

// The members are public because the DamagedSave lambdas, which are not part of the class, call
// writeSave() on it.
class UserDefaultFailureTest : public ::testing::Test {
  public:
    void SetUp() override {
        UserDefault::setProblemListener([this](UserDefault::Problem problem, const std::string& detail) {
            told.push_back({problem, detail});
        });
    }
    // The listener is set through a static call and holds a pointer to this fixture, so it has to
    // be cleared before the fixture goes.
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setProblemListener(nullptr);
    }

    // Asks for the instance at every call, as tests destroy it midway and a kept pointer would
    // dangle.
    UserDefault* store() { return UserDefault::getInstance(); }
    // Always lies in the scratch folder, even after useDataFolder() has sent the store elsewhere.
    std::string savePath() const { return data.file(UserDefault::kFileName); }
    // Points the store at another folder, as a new start of the game would find it.
    void useDataFolder(const std::string& folder) {
        // Both singletons go before the variable changes, so the next getInstance() starts out
        // with the new folder.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        setenv("KELVANE_DATA_DIR", folder.c_str(), 1);
    }
    int count(UserDefault::Problem problem) const {
        int n = 0;
        for (const Told& t : told) n += t.problem == problem;
        return n;
    }
    // A real save of many pages, closed cleanly.
    void writeSave(int keys) {
        // With 400 keys the values alone come to 40000 bytes, enough for cutting the file in half
        // to lose real content.
        for (int i = 0; i < keys; ++i)
            store()->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
        store()->setIntegerForKey("money", 777);
        // Closes the store, so that the save is complete in its file before a test damages it.
        UserDefault::destroyInstance();
    }

    test::ScratchDataDir data;
    std::vector<Told> told;
};

void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion only returns from this helper, and it needs the function to return void;
    // the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> damagedCopies(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The check of the ending leaves out side files such as a "-wal" that SQLite may keep next
        // to a database.
        if (name.starts_with("UserDefault.damaged-") && name.ends_with(".sqlite"))
            found.push_back(entry.path());
    }
    return found;
}

// One way to ruin a save. The fixture is passed in so that a case can write a real save first.
struct DamagedSave {
    const char* name;
    std::function<void(UserDefaultFailureTest&, const std::string& path)> make;
};

class DamagedSaveTest : public UserDefaultFailureTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, IsMovedAsideOnceAndAFreshStoreSaves) {
    GetParam().make(*this, savePath());
    // Taken before the store first opens the file, to compare with the copy that is moved aside.
    const std::string damaged = readAll(savePath());

    // The truncated save held 777, so getting the default of 1200 shows that nothing was taken
    // from the damaged file.
    EXPECT_EQ(store()->getIntegerForKey("money", 1200), 1200);
    EXPECT_TRUE(store()->setIntegerForKey("money", 55));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].problem, UserDefault::Problem::DamagedSaveMovedAside);
    const std::vector<std::string> aside = damagedCopies(data.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(told[0].detail, aside[0]);
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary.
    EXPECT_TRUE(readAll(aside[0]) == damaged) << "the damaged file was changed";

    // On the second start the fresh store is an ordinary save: its value is read back, and nothing
    // more is reported or moved.
    UserDefault::destroyInstance();
    EXPECT_EQ(store()->getIntegerForKey("money"), 55);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(damagedCopies(data.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSaveTest,
    ::testing::Values(DamagedSave{"Truncated",
                                  [](UserDefaultFailureTest& t, const std::string& path) {
                                      t.writeSave(400);
                                      fs::resize_file(path, fs::file_size(path) / 2);
                                  }},
                      DamagedSave{"RandomBytes",
                                  [](UserDefaultFailureTest&, const std::string& path) {
                                      std::string bytes(8192, '\0');
                                      // The fixed seed gives the same bytes on every run, so a
                                      // failure can be repeated.
                                      unsigned seed = 99;
                                      for (char& c : bytes) c = static_cast<char>(rand_r(&seed));
                                      writeAll(path, bytes);
                                  }},
                      DamagedSave{"OtherTables",
                                  [](UserDefaultFailureTest&, const std::string& path) {
                                      // A well-formed database that SQLite opens without
                                      // complaint, so only a look at its tables can tell that it
                                      // is not a save.
                                      makeDatabase(path,
                                                   "CREATE TABLE players(name TEXT, score INTEGER);"
                                                   "INSERT INTO players VALUES('ann', 3);");
                                  }},
                      DamagedSave{"OtherColumns",
                                  [](UserDefaultFailureTest&, const std::string& path) {
                                      makeDatabase(path, "CREATE TABLE entries(key TEXT, worth REAL);");
                                  }}),
    [](const ::testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.name); });

// Runs `body` in a child process (for limits and identities that must not touch the suite) and
// returns what it reports: "" when all went well, else what went wrong.
std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        const std::string report = body();
        // The child leaves through _exit(), which skips destructors and exit handlers; otherwise
        // the copied test state would be torn down a second time.
        if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    // The parent has to close its own writing end, or read() would never see the end of the
    // stream.
    close(fds[1]);
    std::string report;
    char buffer[256];
    // The pipe is drained before waitpid(), because a child with more to report than the pipe
    // holds would block in write() and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Catches a crash as well as a failed write. The number reported is the raw wait status, so an
    // exit code of 3 shows as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + std::to_string(status) + ": " + report;
    return report;
}

// Gives a piece of text instead of a gtest failure, since a failure recorded in a child process is
// lost with it. Pieces are simply joined, for instance "money read: got 0, want 4242; ", and an
// empty result means all is well.
std::string expectEqual(long long got, long long want, const char* what) {
    if (got == want) return "";
    return std::string(what) + ": got " + std::to_string(got) + ", want " + std::to_string(want) + "; ";
}

TEST_F(UserDefaultFailureTest, AFolderThatCannotBeMadeKeepsChangesInMemoryUntilItCan) {
    // A file where the data folder should be: no one, not even root, can create the store there.
    const std::string blocker = data.file("blocker");
    writeAll(blocker, "not a folder");
    useDataFolder(blocker + "/kelvane");

    // A setter returns false when the change did not reach the disk, yet the getters below must
    // already see the new value.
    EXPECT_FALSE(store()->setIntegerForKey("money", 300));
    EXPECT_FALSE(store()->setBoolForKey("beginner", false));
    EXPECT_FALSE(store()->deleteValueForKey("prop1"));
    EXPECT_EQ(store()->getIntegerForKey("money"), 300);
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    EXPECT_TRUE(store()->hasUnsavedChanges());
    // Three changes were refused, but the trouble is told once.
    EXPECT_EQ(count(UserDefault::Problem::CannotSave), 1);

    fs::remove(blocker);
    fs::create_directories(blocker + "/kelvane");
    // One write that succeeds must carry the earlier refused ones with it, which the fresh
    // instance below confirms by reading them from disk.
    EXPECT_TRUE(store()->setIntegerForKey("prop2", 4));
    EXPECT_FALSE(store()->hasUnsavedChanges());
    UserDefault::destroyInstance();
    EXPECT_EQ(store()->getIntegerForKey("money"), 300);
    EXPECT_FALSE(store()->getBoolForKey("beginner", true));
    EXPECT_EQ(store()->getIntegerForKey("prop2"), 4);
    EXPECT_EQ(count(UserDefault::Problem::CannotSave), 1);
}

TEST_F(UserDefaultFailureTest, ProblemsBeforeAnyListenerAreToldWhenOneListens) {
    // Takes away the listener that SetUp() installed, so the damage is found while nobody listens.
    UserDefault::setProblemListener(nullptr);
    writeAll(savePath(), "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    store()->setIntegerForKey("money", 1);
    EXPECT_TRUE(told.empty());
    // Installs the listener again; the report that was held back must arrive during this very
    // call.
    SetUp();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].problem, UserDefault::Problem::DamagedSaveMovedAside);
}

// The save was left by a clean exit, or by a kill that left its write-ahead log behind.
class ReadOnlyFolderTest : public UserDefaultFailureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyFolderTest, AReadableSaveIsStillPlayed) {
    const bool killed = GetParam();
    if (killed) {
        ASSERT_EQ(inChild([] {
                      UserDefault::getInstance()->setIntegerForKey("money", 4242);
                      UserDefault::getInstance()->setIntegerForKey("prop5", 8);
                      // Ends the process without closing the store, as a kill would, so the
                      // write-ahead log stays behind. The exit status is 0 and nothing was
                      // reported, so inChild() returns "".
                      _exit(0);
                      return std::string();
                  }),
                  "");
        // Makes sure the premise holds: without the log this case would be the same as the clean
        // exit.
        ASSERT_TRUE(fs::exists(savePath() + "-wal"));
    } else {
        store()->setIntegerForKey("money", 4242);
        store()->setIntegerForKey("prop5", 8);
        UserDefault::destroyInstance();
    }
    for (const auto& entry : fs::directory_iterator(data.path())) chmod(entry.path().c_str(), 0444);
    // With no write permission on the folder, SQLite cannot create any side files there, not even
    // to read a save that still has its log.
    chmod(data.path().c_str(), 0555);

    // Runs in a child because giving up root cannot be undone, and the rest of the suite may need
    // it.
    const std::string report = inChild([this] {
        // Root writes wherever it likes; the player does not.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return std::string("cannot drop root");
        std::string wrong;
        wrong += expectEqual(store()->getIntegerForKey("money"), 4242, "money read");
        wrong += expectEqual(store()->getIntegerForKey("prop5"), 8, "prop5 read");
        // The false stands for 0 here: the setter must admit that nothing was stored.
        wrong += expectEqual(store()->setIntegerForKey("money", 5000), false, "write stored");
        store()->setIntegerForKey("prop5", 7);
        wrong += expectEqual(store()->getIntegerForKey("money"), 5000, "money after write");
        wrong += expectEqual(count(UserDefault::Problem::CannotSave), 1, "times told");
        // A save that merely cannot be written must not be mistaken for a damaged one.
        wrong += expectEqual(static_cast<long long>(damagedCopies(data.path()).size()), 0, "moved aside");
        return wrong;
    });
    // Opens the folder again so that the store below and the clean-up of the scratch folder can
    // work in it.
    chmod(data.path().c_str(), 0700);
    EXPECT_EQ(report, "");
    // Still 4242 and not 5000, because the child's changes lived only in its own memory.
    EXPECT_EQ(store()->getIntegerForKey("money"), 4242);
}

INSTANTIATE_TEST_SUITE_P(Exits, ReadOnlyFolderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterAKill" : "AfterACleanExit");
                         });

// Fills the store's file system (or the file-size limit standing in for it), then frees room.
std::string fillWriteAndFree(const std::function<void()>& fill, const std::function<void()>& free,
                             int (*problems)()) {
    UserDefault* store = UserDefault::getInstance();
    // Creates the store while there is still room, so the shortage hits a working database and not
    // its creation.
    store->setIntegerForKey("money", 1);
    fill();
    std::string wrong;
    int refused = 0;
    // Counts the refusals. Some writes may still fit, so a single refusal is enough to show that
    // the limit was felt.
    for (int i = 0; i < 300; ++i) refused += !store->setIntegerForKey("key" + std::to_string(i), i);
    if (refused == 0) return "the full disk took every write";
    for (int i = 0; i < 300; ++i)
        wrong += expectEqual(store->getIntegerForKey("key" + std::to_string(i), -1), i, "in memory");
    // However many writes were refused, the listener must have heard of it once.
    wrong += expectEqual(problems(), 1, "times told");
    free();
    // Flushing alone has to store the backlog, with no new change to trigger it.
    wrong += expectEqual(store->flush(), true, "flush after freeing");
    UserDefault::destroyInstance();
    store = UserDefault::getInstance();
    // Read through a new instance, so the values come from disk. The default of -1 is none of the
    // numbers written, so a lost key is noticed.
    for (int i = 0; i < 300; ++i)
        wrong += expectEqual(store->getIntegerForKey("key" + std::to_string(i), -1), i, "stored");
    return wrong;
}

// A global because fillWriteAndFree() takes a plain function pointer, which cannot carry captures.
// Only child processes raise it, each in its own copy, so every test starts from 0.
int s_cannotSave = 0;
int cannotSaveCount() {
    return s_cannotSave;
}

TEST_F(UserDefaultFailureTest, AFileSizeLimitRefusesWritesThatAreStoredOnceItLifts) {
    const std::string report = inChild([] {
        UserDefault::setProblemListener([](UserDefault::Problem problem, const std::string&) {
            s_cannotSave += problem == UserDefault::Problem::CannotSave;
        });
        // Writing past the limit raises SIGXFSZ, which kills the process by default; when it is
        // ignored, the write fails with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        return fillWriteAndFree(
            [] {
                rlimit tight{64 * 1024, RLIM_INFINITY};
                getrlimit(RLIMIT_FSIZE, &tight);
                // Only the soft limit is lowered, to 65536 bytes for each file. The hard limit
                // stays as it was, so the original can be set again without special rights.
                tight.rlim_cur = 64 * 1024;
                setrlimit(RLIMIT_FSIZE, &tight);
            },
            [original] { setrlimit(RLIMIT_FSIZE, &original); }, &cannotSaveCount);
    });
    EXPECT_EQ(report, "");
}

TEST_F(UserDefaultFailureTest, AFullDiskRefusesWritesThatAreStoredOnceThereIsRoom) {
    const std::string small = data.file("small");
    fs::create_directories(small);
    // Mounting needs privileges that many machines do not give a test, so a refusal skips the test
    // instead of failing it.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    // Called only after the mount, so the store opens inside the small file system and not in the
    // folder beneath it.
    useDataFolder(small);
    const std::string filler = small + "/filler";
    const std::string report = inChild([&] {
        UserDefault::setProblemListener([](UserDefault::Problem problem, const std::string&) {
            s_cannotSave += problem == UserDefault::Problem::CannotSave;
        });
        return fillWriteAndFree(
            [&] {
                std::ofstream out(filler, std::ios::binary);
                const std::string block(4096, 'f');
                // Flushing after every block makes a full disk show at once, where the stream's
                // buffer would hide it. At 4 KiB a block, 256 KiB is used up after 64 at most.
                while (out.write(block.data(), block.size()) && out.flush()) {
                }
            },
            [&] { fs::remove(filler); }, &cannotSaveCount);
    });
    // A lazy unmount goes through even if something still has a file open there, and it must come
    // before the scratch folder is cleared away.
    umount2(small.c_str(), MNT_DETACH);
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace ke
