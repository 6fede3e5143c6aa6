// Cost of one frame of timers and actions for a crowded battle: 10,000 nodes, each moving and
// scaling in an endless loop and ticking a 0.1 s timer. Reports nanoseconds per node per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 10000;

void nodeFrame(benchmark::State& state) {
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    ke::Scene* scene = ke::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    long ticks = 0;
    for (int i = 0; i < kNodes; ++i) {
        ke::Node* node = ke::Node::create();
        node->setPosition(static_cast<float>(i % 540), static_cast<float>(i % 960));
        scene->addChild(node);
        node->runAction(ke::RepeatForever::create(ke::Sequence::create(
            ke::MoveBy::create(0.5f, ke::Vec2(12, -8)), ke::ScaleTo::create(0.5f, 1 + (i % 3) * 0.25f))));
        node->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    }
    ke::AutoreleasePool::getInstance()->clear();
    ke::Scheduler* scheduler = director->getScheduler();
    constexpr float kStep = 1.0f / 60;
    // Settle allocations made by the first frames before timing.
    for (int i = 0; i < 10; ++i) scheduler->update(kStep);

    double nanoseconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scheduler->update(kStep);
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["ns_per_node_frame"] = nanoseconds / (static_cast<double>(state.iterations()) * kNodes);
    state.counters["timer_fires"] = static_cast<double>(ticks);
    director->reset();
}

BENCHMARK(nodeFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Leaving a crowded battle: the scene with all its nodes, actions and timers torn down at once.
// Reports nanoseconds per node, which stays flat only if teardown is linear in the node count.
void sceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ke::Director* director = ke::Director::getInstance();
    double nanoseconds = 0;
    for (auto _ : state) {
        director->reset();
        ke::Scene* scene = ke::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
        for (int i = 0; i < count; ++i) {
            ke::Node* node = ke::Node::create();
            scene->addChild(node);
            node->runAction(ke::RepeatForever::create(ke::Sequence::create(
                ke::MoveBy::create(0.5f, ke::Vec2(12, -8)), ke::ScaleTo::create(0.5f, 1.5f))));
            node->schedule([](float) {}, 0.1f, "tick");
        }
        ke::AutoreleasePool::getInstance()->clear();
        auto start = std::chrono::steady_clock::now();
        director->reset();
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_node"] = nanoseconds / (static_cast<double>(state.iterations()) * count);
}

BENCHMARK(sceneTeardown)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
