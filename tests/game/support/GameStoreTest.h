#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/support/ScratchDataDir.h"

// Every game test starts from an empty store of its own (tests run side by side), a frozen wall clock and the
// data files it names, and leaves no registry or save behind for the next test.
class GameStoreTest : public ::testing::Test {
  public:
    // Noon UTC on 2026-12-23, day 356 of the year in every time zone test machines use.
    static constexpr int64_t DEFAULT_NOW = 1798027200;

  protected:
    static std::string fixtureRoot() { return std::string(KE_TEST_DIR) + "/fixtures/game/data"; }
    static std::string resourcesRoot() { return KE_RESOURCES_DIR; }

    void SetUp() override;
    void TearDown() override;

    // Reads the data files from another folder from now on.
    void useResources(const std::string& root);
    // Rebuilds both singletons from the store, as a new start of the game does.
    void restartGame();
    // The store holds a value under `key` (whatever its type).
    bool stored(const std::string& key);

  private:
    std::unique_ptr<ke::test::ScratchDataDir> m_dataDir;
};
