// One headless frame at the design size: 500 rotated, tinted sprites from one atlas and two particle
// systems of 500 particles each, drawn through the SDL renderer. Run once with the driver the game
// prefers (OpenGL on the offscreen driver), with OpenGL ES 2, and with SDL's software renderer. Reports the
// median milliseconds per frame (timers, actions, drawing, presenting and waiting for the GL driver to finish
// the frame) and the device draw calls per frame.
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
#include "engine/host/DesktopWindow.h"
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
constexpr int kParticleTag = 2;

ke::Scene* buildScene(bool busy) {
    ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine-demo/demo_atlas.plist");
    ke::Scene* scene = ke::Scene::create();
    if (!busy) return scene;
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
        scene->addChild(system, 1, kParticleTag);
    }
    return scene;
}

// The draw calls of one frame with the particle systems hidden: what the sprites of one atlas cost.
int spriteDrawCalls(ke::Director* director, ke::Renderer* renderer) {
    ke::Scene* scene = director->getRunningScene();
    const auto showParticles = [scene](bool shown) {
        for (ke::Node* child : scene->getChildren()) {
            if (child->getTag() == kParticleTag) child->setVisible(shown);
        }
    };
    showParticles(false);
    director->mainLoop(kStep);
    showParticles(true);
    return renderer->getDrawCalls();
}

// `busy`: the full frame; otherwise an empty scene, the reference for the cost of composing and
// presenting a frame on the same driver in the same run.
void renderFrame(benchmark::State& state, const char* driver, bool busy) {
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
    director->runWithScene(buildScene(busy));
    // Fill both systems before timing.
    for (int i = 0; i < 120; ++i) director->mainLoop(kStep);
    const int spriteCalls = spriteDrawCalls(director, window->getRenderer());

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(kStep);
        // GL queues its work and returns; without waiting, most frames look free and a few absorb
        // the queue, so the median would say nothing about the frame rate.
        window->getRenderer()->finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2,
                     milliseconds.end());
    state.counters["ms_per_frame"] = milliseconds[milliseconds.size() / 2];
    state.counters["draw_calls"] = window->getRenderer()->getDrawCalls();
    state.counters["sprite_draw_calls"] = spriteCalls;
    state.SetLabel(window->getRenderer()->getDriverName());
    director->reset();
    director->setRenderer(nullptr);
    ke::SpriteFrameCache::destroyInstance();
    ke::TextureCache::destroyInstance();
    ke::AutoreleasePool::getInstance()->clear();
    window.reset();
}

BENCHMARK_CAPTURE(renderFrame, opengl, "opengl", true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, opengl_empty_frame, "opengl", false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(renderFrame, opengles2, "opengles2", true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, opengles2_empty_frame, "opengles2", false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(renderFrame, software, "software", true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, software_empty_frame, "software", false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
