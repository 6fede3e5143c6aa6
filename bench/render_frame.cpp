// One headless frame at the design size: 500 rotated, tinted sprites from one atlas and two particle
// systems of 500 particles each, drawn through the SDL renderer. Run once with the driver the game
// prefers (OpenGL on the offscreen driver) and once with SDL's software renderer. Reports the median
// milliseconds per frame (timers, actions, drawing and presenting) and the device draw calls per frame,
// and the median with each frame waited for until the device has drawn it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr int kSprites = 500;
constexpr int kParticles = 500;
constexpr float kStep = 1.0f / 60;
constexpr int kDrawnFrames = 60;

double median(std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

ke::Scene* buildScene() {
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine-demo/demo_atlas.plist");
    ke::Scene* scene = ke::Scene::create();
    const char* frames[] = {"ship_blue.png", "ship_red.png", "arrow.png", "gem_0.png", "gem_2.png"};
    for (int i = 0; i < kSprites; ++i) {
        ke::Sprite* sprite = ke::Sprite::createWithSpriteFrameName(frames[i % 5]);
        sprite->setPosition(static_cast<float>(20 + (i * 37) % 500), static_cast<float>(20 + (i * 53) % 920));
        sprite->setRotation(static_cast<float>((i * 29) % 360));
        sprite->setColor(
            ke::Color3B(static_cast<uint8_t>(128 + i % 128), 200, static_cast<uint8_t>(255 - i % 128)));
        sprite->setOpacity(220);
        scene->addChild(sprite);
    }
    for (const char* effect : {"engine-demo/fire.plist", "engine-demo/ring.plist"}) {
        ke::ParticleSystem* system = ke::ParticleSystem::create(effect);
        system->setTotalParticles(kParticles);
        system->setEmissionRate(kParticles * 4.0f);
        system->setRandomSeed(7);
        system->setPosition(270, effect[12] == 'f' ? 300.0f : 660.0f);
        scene->addChild(system);
    }
    return scene;
}

void renderFrame(benchmark::State& state, const char* driver) {
    setenv("SDL_RENDER_DRIVER", driver, 1);
    ke::WindowConfig config;
    config.headless = true;
    config.vsync = false;
    config.scale = 1;
    std::string error;
    std::unique_ptr<ke::DesktopWindow> window = ke::DesktopWindow::open(config, error);
    unsetenv("SDL_RENDER_DRIVER");
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    director->setRenderer(window->getRenderer());
    director->runWithScene(buildScene());
    // Fill both systems before timing.
    for (int i = 0; i < 120; ++i) director->mainLoop(kStep);

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(kStep);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ms_per_frame"] = median(milliseconds);
    // The GL drivers keep drawing on their own threads after a frame's calls return, so the figure
    // above is the time the game's thread spends; this one waits until each frame is drawn.
    milliseconds.clear();
    for (int i = 0; i < kDrawnFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(kStep);
        window->getRenderer()->finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ms_per_frame_drawn"] = median(milliseconds);
    state.counters["draw_calls"] = window->getRenderer()->getDrawCalls();
    state.SetLabel(window->getRenderer()->getDriverName());
    director->reset();
    director->setRenderer(nullptr);
    ke::SpriteFrameCache::destroyInstance();
    ke::TextureCache::destroyInstance();
    ke::AutoreleasePool::getInstance()->clear();
    window.reset();
}

BENCHMARK_CAPTURE(renderFrame, opengl, "opengl")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, software, "software")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
