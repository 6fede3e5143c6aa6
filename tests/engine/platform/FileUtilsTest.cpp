/*
 * Checks how files are found, read and written, and which folders the environment selects for
 * saves, logs and resources. The file tests work in a scratch data folder, with a resource root
 * inside it holding one small file. The folder tests change environment variables under a guard
 * that restores them. FileUtils is a shared instance that keeps its resource root, so a test has
 * to set the root or destroy the instance before relying on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/WritablePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/support/ScratchDataDir.h"

namespace ke {
namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = data.path() + "/res";
        std::filesystem::create_directories(root + "/level");
        // The length is given because the content has a zero byte in it: 7 characters of JSON, the
        // zero and 0x01 make 9. Without it the string would end at 7.
        std::ofstream(root + "/level/level3.json", std::ios::binary) << std::string("{\"a\":1}\0\x01", 9);
        FileUtils::getInstance()->setResourceRoot(root);
    }
    test::ScratchDataDir data;
    std::string root;
};

TEST_F(FileUtilsTest, FindsAndReadsResources) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("level/level3.json"), root + "/level/level3.json");
    EXPECT_TRUE(files->isFileExist("level/level3.json"));
    // All 9 bytes must come back; a read that stopped at the zero byte would give 7.
    EXPECT_EQ(files->getStringFromFile("level/level3.json").size(), 9u);
    EXPECT_EQ(files->getDataFromFile("level/level3.json").back(), 0x01);
    // A full path is returned as it is, not put under the root again.
    EXPECT_EQ(files->fullPathForFilename(root + "/level/level3.json"), root + "/level/level3.json");
}

TEST_F(FileUtilsTest, MissingFilesAreEmpty) {
    FileUtils* files = FileUtils::getInstance();
    // An empty name and a folder count as missing too: only a regular file is a find.
    for (const char* name : {"", "nope.png", "level", "level/../nope"}) {
        EXPECT_EQ(files->fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files->isFileExist(name)) << name;
        EXPECT_EQ(files->getStringFromFile(name), "") << name;
    }
    EXPECT_TRUE(files->getValueMapFromFile("nope.plist").empty());
}

TEST_F(FileUtilsTest, WritesReplaceWholeFiles) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->getWritablePath() + "save.json";
    ASSERT_TRUE(files->writeStringToFile("first", path));
    ASSERT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    // The scratch file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Missing parent folders are not created; the write reports false instead.
    EXPECT_FALSE(files->writeStringToFile("x", data.path() + "/no/such/folder/file"));
    EXPECT_TRUE(files->removeFile(path));
}

// Read once per version of the file: a rewritten list is read again, even at the same size.
TEST_F(FileUtilsTest, APropertyListIsReadAgainOnlyOnceItsFileChanged) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = root + "/effect.plist";
    const auto plist = [](int value) {
        return "<plist version=\"1.0\"><dict><key>rate</key><integer>" + std::to_string(value) +
               "</integer></dict></plist>";
    };
    ASSERT_TRUE(files->writeStringToFile(plist(1), path));
    EXPECT_EQ(files->getValueMapFromFile("effect.plist").at("rate").asInt(), 1);
    EXPECT_EQ(files->getValueMapFromFile("effect.plist").at("rate").asInt(), 1);
    // plist(1) and plist(2) are equally long, so the size cannot give the change away.
    ASSERT_TRUE(files->writeStringToFile(plist(2), path));
    EXPECT_EQ(files->getValueMapFromFile("effect.plist").at("rate").asInt(), 2);
    std::filesystem::remove(path);
    // A list read earlier must not outlive its file.
    EXPECT_TRUE(files->getValueMapFromFile("effect.plist").empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithTrailingSlash) {
    // The folder goes first, so that asking for the path has to create it again.
    std::filesystem::remove_all(data.path());
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), data.path() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data.path()));
}

// Notes the named variables when built and puts them back when destroyed, also when an ASSERT
// leaves the test early.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // Copies the value, since what getenv returns may change with the next setenv. Unset
            // is kept apart from empty, so each comes back as it was.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// KELVANE_DATA_DIR wins and is used as it stands, while the other two get a kelvane folder added.
// An empty value counts as unset, so "" with /x gives /x/kelvane.
TEST(WritablePathTest, EnvironmentOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    EnvironmentGuard guard{"KELVANE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    for (const Case& c :
         {Case{"/d", "/x", "/h", "/d"}, Case{nullptr, "/x", "/h", "/x/kelvane"},
          Case{"", "/x", "/h", "/x/kelvane"}, Case{nullptr, nullptr, "/h", "/h/.local/share/kelvane"}}) {
        c.dataDir ? setenv("KELVANE_DATA_DIR", c.dataDir, 1) : unsetenv("KELVANE_DATA_DIR");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(writableDataPath(), c.expected);
    }
}

// The same order for the log, with XDG_STATE_HOME in the place of XDG_DATA_HOME. KELVANE_DATA_DIR
// still comes first, so a run pointed at /d keeps its log there as well.
TEST(WritablePathTest, TheLogGoesToTheStateFolderUnlessTheRunIsSandboxed) {
    struct Case {
        const char* dataDir;
        const char* xdgState;
        const char* expected;
    };
    EnvironmentGuard guard{"KELVANE_DATA_DIR", "XDG_STATE_HOME", "XDG_DATA_HOME", "HOME"};
    setenv("XDG_DATA_HOME", "/x", 1);  // the save's folder never decides where the log goes
    setenv("HOME", "/h", 1);
    for (const Case& c :
         {Case{"/d", "/s", "/d"}, Case{nullptr, "/s", "/s/kelvane"}, Case{"", "/s", "/s/kelvane"},
          Case{nullptr, nullptr, "/h/.local/state/kelvane"}, Case{nullptr, "", "/h/.local/state/kelvane"}}) {
        c.dataDir ? setenv("KELVANE_DATA_DIR", c.dataDir, 1) : unsetenv("KELVANE_DATA_DIR");
        c.xdgState ? setenv("XDG_STATE_HOME", c.xdgState, 1) : unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(writableStatePath(), c.expected);
    }
}

TEST(ResourceRootTest, EnvironmentOverridesAndDefaultFindsRepositoryResources) {
    EnvironmentGuard guard{"KELVANE_RESOURCES"};
    setenv("KELVANE_RESOURCES", "/somewhere/else", 1);
    // The variable is read for a new instance, so the old one has to go after each change to the
    // environment.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), "/somewhere/else");
    unsetenv("KELVANE_RESOURCES");
    FileUtils::destroyInstance();
    std::string root = FileUtils::getInstance()->getResourceRoot();
    // Compared only where the resources folder exists, because equivalent() needs real files. It
    // asks whether both paths lead to the same folder, however they are spelled.
    if (std::filesystem::is_directory(KE_RESOURCES_DIR)) {
        EXPECT_TRUE(std::filesystem::equivalent(root, KE_RESOURCES_DIR)) << root;
    }
    // Leaves no instance behind with this test's root; the guard restores the variable right
    // after.
    FileUtils::destroyInstance();
}

}  // namespace
}  // namespace ke
