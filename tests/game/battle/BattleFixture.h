#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/support/GameStoreTest.h"
#include "tests/game/host/RecordingHostBridge.h"

class GameScene;
class ItemManager;
class EnemyManager;
class Enemy;

// A battle on the null renderer: a fresh store, the small levels of the battle fixtures, a fixed
// seed, and a Director advanced by whole frames of 1/60 s. Host calls and the screens the battle
// would open on top of itself are written down, not shown.
class BattleFixture : public GameStoreTest {
  protected:
    static constexpr float STEP = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Builds the battle of `level` and runs its first frame.
    void start(int level, bool isAddtime = false, bool isAddenergy = false, bool isAddenergyup = false,
               bool isAddcrystal = false);
    static void frames(int count);
    // Advances by whole frames of wall time; at double speed the game covers twice as much.
    static void seconds(float wallSeconds);
    // Advances until `done` holds, at most `limitSeconds` of wall time; false when it never did.
    template <typename Done>
    static bool runUntil(Done done, float limitSeconds) {
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60); ++frame) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    static ItemManager* items();
    static EnemyManager* enemies();
    static std::vector<Enemy*> field();
    // Kills an enemy outright; the wave spawner sweeps it on the next frame.
    static void kill(Enemy* enemy);

    // Battles here are played without the tutorial unless a test asks for it.
    bool withTutorial = false;
    GameScene* scene = nullptr;
    std::unique_ptr<RecordingHostBridge> host;
    // "pack:KIND" and "result:TYPE", in the order the battle asked for them.
    std::vector<std::string> screens;
};
