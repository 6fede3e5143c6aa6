#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/support/ScratchDataDir.h"

namespace {

// Run straight from ctest (without test.sh), the suite must still keep away from the developer's
// own save and log: give it a scratch data folder of its own when none is set.
class ScratchDataEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (const char* set = std::getenv("KELVANE_DATA_DIR"); set && *set) return;
        _data.emplace();
    }
    void TearDown() override { _data.reset(); }

  private:
    std::optional<ke::test::ScratchDataDir> _data;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ScratchDataEnvironment);

}  // namespace
