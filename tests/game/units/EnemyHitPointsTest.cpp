#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Ref.h"
#include "game/data/DataInit.h"
#include "game/data/LevelInfo.h"
#include "game/support/GameStoreTest.h"
#include "game/units/Enemy.h"

namespace {

class EnemyHitPointsTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        useResources(std::string(KE_TEST_DIR) + "/fixtures/game/strong");
        DataInit::sharedData();
    }
};

// An enemy's hit points are its level's times its ability; a product past an int stops at the
// largest int, as the data files' own numbers do, instead of wrapping round.
TEST_F(EnemyHitPointsTest, TheProductOfLevelAndAbilityIsClamped) {
    struct Case {
        int level;
        int ability;
        int hp;
    } cases[] = {{1, 3, INT_MAX}, {1, 1, INT_MAX}, {2, 3, INT_MAX}, {2, 2, 2000000000}, {3, 3, 120}};
    for (const Case& c : cases) {
        LevelInfo* row = new LevelInfo(1, 1, c.level, c.ability);
        Enemy* enemy = Enemy::create(row);
        row->release();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getEnemyHp(), c.hp) << "level " << c.level << ", ability " << c.ability;
    }
}

}  // namespace
