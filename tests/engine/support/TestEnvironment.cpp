#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"

namespace {

// Run straight from ctest (without test.sh), the suite must still keep away from the developer's
// own save and log: give it a scratch data folder of its own when none is set.
class ScratchDataEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (const char* set = std::getenv("KELVANE_DATA_DIR"); set && *set) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "ke-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _folder = pattern;
        setenv("KELVANE_DATA_DIR", _folder.c_str(), 1);
    }
    void TearDown() override {
        if (_folder.empty()) return;
        ke::closeLogFile();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        unsetenv("KELVANE_DATA_DIR");
    }

  private:
    std::string _folder;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ScratchDataEnvironment);

}  // namespace
