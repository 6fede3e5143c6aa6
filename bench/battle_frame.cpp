// One frame of battle logic on level 100 with 0 to 240 enemies on the field: steering, spawning, the
// crystal's shots, the controller's task checks and every action, on the null renderer so that only
// the game's own work is timed. The save is a returning player's, so no tutorial step freezes the
// field; the benchmark stops with an error if anything does. Enemies that die are replaced at once,
// so the field stays full. Each count is timed twice: as a window shows the battle, and as a run
// nobody sees (the bot, headless kelvane), whose particle effects only age.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/LevelInfo.h"
#include "game/player/Userdata.h"
#include "game/replay/BattleReplay.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr int LEVEL = 100;
constexpr float STEP = 1.0f / 60;
// The reference the cost is given against: one frame at 60 frames a second.
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;

void fillField(EnemyManager* enemies, LevelInfo* rows[3], int count) {
    int n = enemies->getMCount();
    while (n < count) {
        enemies->addEnemy(rows[n % 3]);
        ++n;
    }
}

void BM_BattleFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool unseen = state.range(1) != 0;
    char scratch[] = "/tmp/kelvane-bench-XXXXXX";
    setenv("KELVANE_DATA_DIR", mkdtemp(scratch), 1);
    setenv("KELVANE_SEED", "7", 1);
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    director->setRunUnseen(unseen);
    Userdata::purgeUserdata();
    DataInit::purgeData();
    BattleReplay().prepareSave();
    // A crystal that outlasts the run: a destroyed one would freeze the field and time nothing.
    Userdata* save = Userdata::sharedUserdata();
    save->crystalHp[save->strengthenLv[1]] = 100000000;
    DataInit::sharedData()->setGameLevel(LEVEL);
    director->runWithScene(GameScene::CreateScene());
    director->mainLoop(STEP);

    // Walkers of three types in all three strengths, so every look and both heights are on the field.
    LevelInfo walker(1, 1, 1, 1), brute(1, 4, 3, 2), flyer(1, 6, 2, 3);
    LevelInfo* rows[3] = {&walker, &brute, &flyer};
    EnemyManager* enemies = GameScene::m_enemyManager;
    fillField(enemies, rows, count);
    // Let the first ones walk in, so steering and shooting are under way when timing starts.
    for (int i = 0; i < 240; ++i) {
        director->mainLoop(STEP);
        fillField(enemies, rows, count);
    }

    const auto frozen = [] { return GameScene::m_itemManager->getIsEnemyPaused(); };
    if (frozen()) state.SkipWithError("the battle is frozen before timing: a tutorial step or a pop-up");
    double totalMs = 0;
    for (auto _ : state) {
        fillField(enemies, rows, count);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(STEP);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (!state.error_occurred() && frozen()) state.SkipWithError("the battle froze while it was timed");
    if (!state.error_occurred()) {
        const double msPerFrame = totalMs / static_cast<double>(state.iterations());
        state.counters["ms_per_frame"] = msPerFrame;
        // The share of a 60 fps frame the battle's logic takes.
        state.counters["budget_share"] = msPerFrame / FRAME_BUDGET_MS;
        state.counters["enemies"] = enemies->getMCount();
    }
    director->reset();
    // The next case keeps its save in a folder of its own.
    ke::UserDefault::destroyInstance();
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
}

}  // namespace

BENCHMARK(BM_BattleFrame)
    ->ArgsProduct({{0, 10, 30, 60, 120, 240}, {0, 1}})
    ->ArgNames({"enemies", "unseen"})
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
