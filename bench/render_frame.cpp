// One busy frame: 500 rotated, tinted sprites from one atlas and two particle systems of 500
// particles each, composed headless at the design size. Run once on SDL's offscreen OpenGL and
// once on the software renderer; each run reports the median frame time and the device draw calls.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TexturedQuad.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSimulation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr int kSprites = 500;
constexpr int kParticlesEach = 500;
constexpr float kStep = 1.0f / 60;

struct SpriteState {
    ke::SpriteFrame* frame;
    ke::Vec2 position;
    float rotation;
    float spin;
    ke::Color4B tint;
};

ke::TextureRegion regionOf(ke::SpriteFrame* frame) {
    const ke::Rect& rect = frame->getRect();
    ke::Texture2D* texture = frame->getTexture();
    return {rect.origin.x,
            rect.origin.y,
            rect.size.width,
            rect.size.height,
            frame->isRotated(),
            static_cast<float>(texture->getPixelsWide()),
            static_cast<float>(texture->getPixelsHigh())};
}

// What a sprite node draws: its frame over its content box, rotated about its centre.
void drawSprite(ke::Renderer& renderer, const SpriteState& sprite) {
    const ke::Size size = sprite.frame->getRect().size;
    const ke::AffineTransform transform =
        ke::AffineTransform::translation(-size.width / 2, -size.height / 2)
            .then(ke::AffineTransform::rotation(sprite.rotation))
            .then(ke::AffineTransform::translation(sprite.position.x, sprite.position.y));
    ke::RenderVertex corners[4];
    ke::makeTexturedQuad(corners, transform, ke::Rect(0, 0, size.width, size.height), regionOf(sprite.frame),
                         0, 0, 1, 1, sprite.tint);
    renderer.drawQuad(sprite.frame->getTexture()->getRendererId(), ke::BlendMode::Alpha, corners);
}

// What a particle system node draws: one textured quad per living particle.
void drawParticles(ke::Renderer& renderer, const ke::ParticleSimulation& particles, ke::Texture2D* texture) {
    const ke::TextureRegion region{0,
                                   0,
                                   static_cast<float>(texture->getPixelsWide()),
                                   static_cast<float>(texture->getPixelsHigh()),
                                   false,
                                   static_cast<float>(texture->getPixelsWide()),
                                   static_cast<float>(texture->getPixelsHigh())};
    const ke::BlendMode blend = particles.getConfig().blendFunc.toBlendMode();
    const ke::TextureId id = texture->getRendererId();
    for (const ke::Particle& p : particles.getParticles()) {
        const float half = p.size / 2;
        const ke::AffineTransform transform =
            ke::AffineTransform::rotation(p.rotation)
                .then(ke::AffineTransform::translation(p.origin.x + p.position.x, p.origin.y + p.position.y));
        const ke::Color4B color(static_cast<uint8_t>(std::clamp(p.color.r, 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(p.color.g, 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(p.color.b, 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(p.color.a, 0.0f, 1.0f) * 255));
        ke::RenderVertex corners[4];
        ke::makeTexturedQuad(corners, transform, ke::Rect(-half, -half, p.size, p.size), region, 0, 0, 1, 1,
                             color);
        renderer.drawQuad(id, blend, corners);
    }
}

ke::ParticleSimulation makeParticles(const std::string& plist, unsigned seed) {
    ke::ParticleConfig config =
        ke::ParticleConfig::fromValueMap(ke::FileUtils::getInstance()->getValueMapFromFile(plist));
    config.maxParticles = kParticlesEach;
    config.emissionRate = kParticlesEach / std::max(0.1f, config.life - config.lifeVariance);
    config.duration = -1;
    ke::ParticleSimulation simulation(config, seed);
    // Long enough for the emitter to be full, so every timed frame draws all its particles.
    for (int i = 0; i < 300; ++i) simulation.update(kStep, ke::Vec2());
    return simulation;
}

std::vector<SpriteState> makeSprites() {
    static const char* const kFrames[] = {"gem_0.png", "gem_1.png", "gem_2.png", "arrow.png"};
    std::vector<SpriteState> sprites;
    std::srand(7);
    for (int i = 0; i < kSprites; ++i) {
        ke::SpriteFrame* frame = ke::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFrames[i % 4]);
        if (!frame) return {};
        sprites.push_back(
            {frame, ke::Vec2(static_cast<float>(std::rand() % 540), static_cast<float>(std::rand() % 960)),
             static_cast<float>(std::rand() % 360), static_cast<float>(std::rand() % 180 - 90),
             ke::Color4B(static_cast<uint8_t>(128 + std::rand() % 128),
                         static_cast<uint8_t>(128 + std::rand() % 128),
                         static_cast<uint8_t>(128 + std::rand() % 128), 230)});
    }
    return sprites;
}

// GL queues its work; waiting for it makes the time that of the finished frame.
void waitForDevice(const std::string& driver) {
    if (driver == "software") return;
    using Finish = void (*)();
    static Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) finish();
}

void renderFrame(benchmark::State& state, const char* driver) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    ke::WindowConfig config;
    config.headless = true;
    config.vsync = false;
    std::string error;
    std::unique_ptr<ke::DesktopWindow> window = ke::DesktopWindow::open(config, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    ke::SdlRenderer& renderer = *window->getRenderer();
    ke::Renderer::setCurrent(&renderer);
    if (renderer.getDriverName() != driver) {
        state.SkipWithError(
            ("asked for " + std::string(driver) + ", got " + renderer.getDriverName()).c_str());
        return;
    }
    if (!ke::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine-demo/demo_atlas.plist")) {
        state.SkipWithError("engine-demo/demo_atlas.plist not found (set KELVANE_RESOURCES)");
        return;
    }
    std::vector<SpriteState> sprites = makeSprites();
    ke::Texture2D* spark = ke::TextureCache::getInstance()->addImage("engine-demo/spark.png");
    if (sprites.empty() || !spark) {
        state.SkipWithError("engine demo pictures missing");
        return;
    }
    ke::ParticleSimulation fire = makeParticles("engine-demo/fire.plist", 1);
    ke::ParticleSimulation ring = makeParticles("engine-demo/ring.plist", 2);
    const ke::Vec2 fireAt(180, 300), ringAt(360, 660);

    // The sprites alone, to show what one atlas costs in draw calls.
    renderer.beginFrame();
    for (const SpriteState& s : sprites) drawSprite(renderer, s);
    renderer.endFrame();
    const int spriteCalls = renderer.getDrawCalls();

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (SpriteState& s : sprites) s.rotation = std::fmod(s.rotation + s.spin * kStep, 360.0f);
        fire.update(kStep, fireAt);
        ring.update(kStep, ringAt);
        renderer.beginFrame();
        for (const SpriteState& s : sprites) drawSprite(renderer, s);
        drawParticles(renderer, fire, spark);
        drawParticles(renderer, ring, spark);
        renderer.endFrame();
        waitForDevice(renderer.getDriverName());
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["ms_per_frame"] = milliseconds.empty() ? 0 : milliseconds[milliseconds.size() / 2];
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.counters["sprite_draw_calls"] = spriteCalls;
    state.counters["particles"] = fire.getParticleCount() + ring.getParticleCount();
    state.SetLabel(renderer.getDriverName());
    ke::SpriteFrameCache::destroyInstance();
    ke::TextureCache::destroyInstance();
    ke::Renderer::setCurrent(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(renderFrame, offscreen_gl, "opengl")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(renderFrame, software, "software")->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
