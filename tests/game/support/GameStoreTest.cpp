/*
 * Sets the order around each game test: the scratch folder is made before the singletons are
 * purged and released after they are purged again, so neither is dropped when its folder is
 * already gone.
 */
#include "game/support/GameStoreTest.h"

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"

void GameStoreTest::SetUp() {
    m_dataDir = std::make_unique<ke::test::ScratchDataDir>();
    useResources(fixtureRoot());
    ke::Clock::setFixed(DEFAULT_NOW);
    Userdata::purgeUserdata();
    DataInit::purgeData();
}

void GameStoreTest::TearDown() {
    Userdata::purgeUserdata();
    DataInit::purgeData();
    ke::Clock::useSystemClock();
    m_dataDir.reset();
}

void GameStoreTest::useResources(const std::string& root) {
    ke::FileUtils::getInstance()->setResourceRoot(root);
}

void GameStoreTest::restartGame() {
    Userdata::purgeUserdata();
    DataInit::reset();
    // Builds the save again right away, not at its first use in the test.
    Userdata::sharedUserdata();
}

bool GameStoreTest::stored(const std::string& key) {
    return ke::UserDefault::getInstance()->hasKey(key);
}
