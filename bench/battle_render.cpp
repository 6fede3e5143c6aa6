// A drawn battle at its busiest: level 100 played by a returning player (tutorial done, so the field
// moves), 16 bars on the lattice and a steady crowd of 0 to 240 enemies, drawn through the GL and
// software renderers at the design size and through the null renderer. Per frame it reports the median
// milliseconds of the update (timers and actions), of the draw (the tree walk, batching and submitting)
// and of the wait for the device to finish the frame, the draw calls of the last frame, and the peak
// resident memory of the case.
//
// Run from the repository root on a release build, pinned to two cores as the target machines have:
//   scripts/build release && bench/battle_render.sh
// The script sets the offscreen video and dummy audio drivers and the resources folder, and runs each
// renderer in a process of its own; battleMemory draws a three-minute battle for the memory figures.
// One case alone: bench/battle_render.sh --benchmark_filter=battleRender/software/60/ (a regular expression).
// KELVANE_BENCH_FRAMES=DIR writes each case's last frame there (battle-<renderer>-<enemies>.png), to see
// that a faster draw still draws the same battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/host/DesktopWindow.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/GameScene.h"
#include "game/data/DataInit.h"
#include "game/data/LevelInfo.h"
#include "game/player/Userdata.h"
#include "game/units/DefensiveManager.h"
#include "game/units/EnemyManager.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kLevel = 100;
constexpr int kBars = 16;
constexpr int kLatticeCells = 30;
constexpr int kWarmUpFrames = 300;

// Resident memory in kilobytes: the current figure, or the peak since the last reset.
long residentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Starts the peak over from the current size, so each case reports its own.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A save of a player who has played before: the battle starts without its tutorial.
void seedReturningPlayer() {
    ke::UserDefault* store = ke::UserDefault::getInstance();
    store->setBoolForKey("is_beginner", false);
    store->setBoolForKey("beginner", false);
    store->flush();
    ke::UserDefault::destroyInstance();
}

void placeBars(DefensiveManager* lattice) {
    const DEFENSIVE_TYPE types[] = {DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_ICE, DEFENSIVE_TYPE_WOOD};
    int placed = 0;
    for (int cell = 0; cell < kLatticeCells && placed < kBars; ++cell) {
        const DEFENSIVE_TYPE type = types[placed % 3];
        if (!lattice->isLocationSuitable(cell, type)) continue;
        lattice->addOriginalDefensive(type, cell);
        ++placed;
    }
}

class BattleCrowd {
  public:
    explicit BattleCrowd(int count) : _count(count) {}
    // Walkers, brutes and flyers in all three strengths, so every look and both heights are on the field.
    void fill(EnemyManager* enemies) {
        for (int n = enemies->getMCount(); n < _count; ++n) enemies->addEnemy(_rows[n % 3]);
    }

  private:
    int _count;
    LevelInfo _walker{1, 1, 1, 1}, _brute{1, 4, 3, 2}, _flyer{1, 6, 2, 3};
    LevelInfo* _rows[3] = {&_walker, &_brute, &_flyer};
};

// The renderer of a case: a headless window for a named SDL driver, or the null renderer.
struct RenderTarget {
    std::unique_ptr<ke::DesktopWindow> window;
    std::unique_ptr<ke::NullRenderer> null;
    ke::Renderer* renderer = nullptr;
    std::string name;

    bool open(const char* driver, std::string& error) {
        if (std::string(driver) == "null") {
            null = std::make_unique<ke::NullRenderer>();
            renderer = null.get();
            name = "null";
            return true;
        }
        setenv("SDL_RENDER_DRIVER", driver, 1);
        ke::WindowConfig config;
        config.headless = true;
        config.vsync = false;
        config.scale = 1;
        window = ke::DesktopWindow::open(config, error);
        unsetenv("SDL_RENDER_DRIVER");
        if (!window) return false;
        renderer = window->getRenderer();
        ke::Renderer::setCurrent(renderer);
        name = window->getRenderer()->getDriverName();
        return true;
    }
    void finish() {
        if (window) window->getRenderer()->finish();
    }
};

// The level-100 battle of a returning player with 16 bars on the lattice, on the renderer of `target`,
// with the bench keeping the crowd at `enemies` after a warm-up.
class BattleOnScreen {
  public:
    BattleOnScreen(RenderTarget& target, int crowd) : _crowd(crowd) {
        setenv("KELVANE_DATA_DIR", mkdtemp(_scratch), 1);
        setenv("KELVANE_SEED", "7", 1);
        seedReturningPlayer();
        ke::Director* director = ke::Director::getInstance();
        director->reset();
        director->setRenderer(target.renderer);
        // A crystal that outlasts the run: a destroyed one would end the battle and time nothing.
        Userdata* save = Userdata::sharedUserdata();
        save->crystalHp[save->strengthenLv[1]] = 100000000;
        DataInit::sharedData()->setGameLevel(kLevel);
        director->runWithScene(GameScene::CreateScene());
        director->mainLoop(kStep);
        // The bench keeps the crowd itself, so the level's own waves stay out of it.
        enemies()->unschedule(&EnemyManager::createEnemyUpdate);
        placeBars(GameScene::m_defensiveManager);
        // The first ones walk in, so steering, shooting and hit numbers are under way when timing starts.
        for (int i = 0; i < kWarmUpFrames; ++i) {
            fill();
            director->mainLoop(kStep);
            target.finish();
        }
    }
    ~BattleOnScreen() {
        ke::Director* director = ke::Director::getInstance();
        director->reset();
        director->setRenderer(nullptr);
        ke::SpriteFrameCache::destroyInstance();
        ke::TextureCache::destroyInstance();
        ke::AutoreleasePool::getInstance()->clear();
        std::error_code ignored;
        std::filesystem::remove_all(_scratch, ignored);
    }
    EnemyManager* enemies() const { return GameScene::m_enemyManager; }
    void fill() { _crowd.fill(enemies()); }

  private:
    BattleCrowd _crowd;
    char _scratch[32] = "/tmp/kelvane-bench-XXXXXX";
};

void saveLastFrame(const std::string& renderer, int enemies) {
    const char* folder = std::getenv("KELVANE_BENCH_FRAMES");
    if (!folder || renderer == "null") return;
    ke::render::saveScreenshot(std::string(folder) + "/battle-" + renderer + "-" + std::to_string(enemies) +
                               ".png");
}

void battleRender(benchmark::State& state, const char* driver) {
    RenderTarget target;
    std::string error;
    if (!target.open(driver, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ke::Director* director = ke::Director::getInstance();
    BattleOnScreen battle(target, static_cast<int>(state.range(0)));
    resetPeakResident();
    ke::Renderer& renderer = *target.renderer;
    std::vector<double> update, draw, wait;
    for (auto _ : state) {
        battle.fill();
        auto start = std::chrono::steady_clock::now();
        director->getScheduler()->update(kStep);
        update.push_back(msSince(start));
        start = std::chrono::steady_clock::now();
        renderer.beginFrame();
        director->getRunningScene()->visit(renderer, ke::AffineTransform::IDENTITY, false);
        renderer.endFrame();
        draw.push_back(msSince(start));
        start = std::chrono::steady_clock::now();
        target.finish();
        wait.push_back(msSince(start));
        ke::AutoreleasePool::getInstance()->clear();
    }
    saveLastFrame(target.name, static_cast<int>(state.range(0)));
    state.counters["update_ms"] = median(update);
    state.counters["draw_ms"] = median(draw);
    state.counters["wait_ms"] = median(wait);
    state.counters["frame_ms"] = median(update) + median(draw) + median(wait);
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.counters["enemies"] = battle.enemies()->getMCount();
    state.counters["peak_rss_mb"] = static_cast<double>(residentKb("VmHWM:")) / 1024;
    state.SetLabel(target.name);
}

// Three minutes of a 60-enemy battle drawn frame after frame as the game's loop draws them, without the
// bench waiting for the device: the resident memory must stay flat. Run alone, so that no other case's
// memory is counted.
void battleMemory(benchmark::State& state, const char* driver) {
    constexpr int kFrames = 3 * 60 * 60;
    RenderTarget target;
    std::string error;
    if (!target.open(driver, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double firstMinuteMb = 0, lastMinuteMb = 0;
    for (auto _ : state) {
        BattleOnScreen battle(target, 60);
        ke::Director* director = ke::Director::getInstance();
        for (int frame = 0; frame < kFrames; ++frame) {
            battle.fill();
            director->mainLoop(kStep);
            const double mb = static_cast<double>(residentKb("VmRSS:")) / 1024;
            if (frame < kFrames / 3) firstMinuteMb = std::max(firstMinuteMb, mb);
            if (frame >= kFrames * 2 / 3) lastMinuteMb = std::max(lastMinuteMb, mb);
        }
    }
    state.counters["rss_first_minute_mb"] = firstMinuteMb;
    state.counters["rss_last_minute_mb"] = lastMinuteMb;
    state.counters["peak_rss_mb"] = static_cast<double>(residentKb("VmHWM:")) / 1024;
    state.SetLabel(target.name);
}

void crowds(benchmark::internal::Benchmark* bench) {
    for (int enemies : {0, 10, 30, 60, 120, 240}) bench->Arg(enemies);
    bench->Iterations(240)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(battleRender, opengl, "opengl")->Apply(crowds);
BENCHMARK_CAPTURE(battleRender, software, "software")->Apply(crowds);
BENCHMARK_CAPTURE(battleRender, null, "null")->Apply(crowds);
BENCHMARK_CAPTURE(battleMemory, opengl, "opengl")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(battleMemory, software, "software")->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
