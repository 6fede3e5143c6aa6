// How long the first play of a sound effect holds up the frame that asks for it: the battle's largest
// effect, preloaded with the battle's others and played a fifth of a second later (as a battle's first
// effects are), played straight after preloading (last in the queue, so the caller decodes it or waits
// for the worker to finish it), and played without a preload (decoded by the caller). Reports milliseconds per first play. Run with SDL_AUDIODRIVER=dummy
// and KELVANE_RESOURCES set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/AudioEngine.h"

namespace {

const char* const kBattleEffects[] = {"shoot",   "small_explosion", "big_explosion", "fired", "freezed",
                                      "celebrate", "getgold",       "time",          "timeup", "gameover"};
const std::string kLargest = "music/gameover.ogg";

enum class Preload { Earlier, ThenAtOnce, None };

void firstPlay(benchmark::State& state, Preload preload) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double milliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ke::AudioEngine::end();
        ke::AudioEngine* audio = ke::AudioEngine::getInstance();
        if (preload != Preload::None) {
            for (const char* name : kBattleEffects) audio->preloadEffect(std::string("music/") + name + ".ogg");
        }
        if (preload == Preload::Earlier) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(audio->playEffect(kLargest));
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ke::AudioEngine::end();
    state.counters["ms_first_play"] = milliseconds / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(firstPlay, preloaded_earlier, Preload::Earlier)->Iterations(20);
BENCHMARK_CAPTURE(firstPlay, preloaded_just_before, Preload::ThenAtOnce)->Iterations(20);
BENCHMARK_CAPTURE(firstPlay, not_preloaded, Preload::None)->Iterations(20);
BENCHMARK_MAIN();
