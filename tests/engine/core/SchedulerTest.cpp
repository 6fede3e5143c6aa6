/*
 * Checks when scheduled callbacks run as the scheduler is stepped by hand with update(), so no
 * real time passes. Timers are known by a target's address together with a key, and per-frame
 * updates by the target alone; the targets are plain ints that serve only as identities. Expected
 * counts come from adding up frame times, with 60 frames making one second in most tests. Work
 * handed over from other threads waits in a queue of its own, which has to be run explicitly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"

namespace ke {
namespace {

struct CountCase {
    std::string name;
    float timeScale;
    std::vector<float> frameTimes;  // repeated `cycles` times
    int cycles;
    int expectedFires;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

// A 0.1 s timer must fire exactly as often as the scaled time allows, however the frames fall.
std::vector<CountCase> countCases() {
    // The count is total time × scale / 0.1. For example, 600 frames of 1/60 s make 10 s, which is
    // 100 fires at scale one and 200 at scale two. The 10000 tiny frames also make 10 s, so
    // rounding errors that pile up must not cost or add a fire.
    return {
        {"SixtyFpsAtScaleOne", 1, {1.0f / 60}, 600, 100},
        {"SixtyFpsAtScaleTwo", 2, {1.0f / 60}, 600, 200},
        {"ThirtyFpsAtScaleTwo", 2, {1.0f / 30}, 300, 200},
        // 0.5 s a cycle; the 0.25 s frame covers two intervals at once.
        {"IrregularFrames", 1, {0.03f, 0.25f, 0.02f, 0.2f}, 100, 500},
        {"TinyFrames", 1, {0.001f}, 10000, 100},
    };
}

class SchedulerCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SchedulerCountTest, TenthSecondTimerFiresTheExpectedCount) {
    const CountCase& c = GetParam();
    Scheduler scheduler;
    scheduler.setTimeScale(c.timeScale);
    int target = 0;
    int fires = 0;
    scheduler.schedule(
        [&](float covered) {
            // Each call reports one interval, even when a long frame brings several calls.
            EXPECT_FLOAT_EQ(covered, 0.1f);
            ++fires;
        },
        &target, 0.1f, false, "tick");
    for (int cycle = 0; cycle < c.cycles; ++cycle) {
        for (float dt : c.frameTimes) scheduler.update(dt);
    }
    EXPECT_EQ(fires, c.expectedFires);
}

INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerCountTest, ::testing::ValuesIn(countCases()),
                         [](const auto& info) { return info.param.name; });

class SchedulerTest : public ::testing::Test {
  protected:
    void run(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) scheduler.update(dt);
    }
    Scheduler scheduler;
    int first = 0, second = 0;
};

// The first target gets exactly 10 fires in the second after it resumes, so time spent paused is
// not made up.
TEST_F(SchedulerTest, PausingOneTargetLeavesOthersRunning) {
    int firstFires = 0, secondFires = 0;
    scheduler.schedule([&](float) { ++firstFires; }, &first, 0.1f, false, "tick");
    scheduler.schedule([&](float) { ++secondFires; }, &second, 0.1f, false, "tick");
    scheduler.pauseTarget(&first);
    run(60);
    EXPECT_EQ(firstFires, 0);
    EXPECT_EQ(secondFires, 10);
    EXPECT_TRUE(scheduler.isTargetPaused(&first));
    scheduler.resumeTarget(&first);
    run(60);
    EXPECT_EQ(firstFires, 10);
    EXPECT_EQ(secondFires, 20);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsPerFrameUpdateStill) {
    int updates = 0;
    scheduler.scheduleUpdate(&first, 0, false, [&](float) { ++updates; });
    run(3);
    scheduler.pauseTarget(&first);
    run(3);
    scheduler.resumeTarget(&first);
    run(3);
    EXPECT_EQ(updates, 6);
}

// With no repeats the timer fires when the delay ends: 0.5 s is 30 frames of 1/60 s. It is then
// gone from the scheduler without being unscheduled.
TEST_F(SchedulerTest, OnceFiresOnceAfterItsDelay) {
    std::vector<int> firedAt;
    int frame = 0;
    scheduler.schedule(
        [&](float covered) {
            EXPECT_FLOAT_EQ(covered, 0.5f);
            firedAt.push_back(frame);
        },
        &first, 0, 0, 0.5f, false, "once");
    for (frame = 1; frame <= 200; ++frame) scheduler.update(1.0f / 60);
    EXPECT_EQ(firedAt, std::vector<int>{30});
    EXPECT_FALSE(scheduler.isScheduled("once", &first));
}

TEST_F(SchedulerTest, RepeatAndDelayGiveOneFirstFireAndThatManyMore) {
    std::vector<int> firedAt;
    int frame = 0;
    // The arguments after the target are interval, repeats and delay. The first fire comes at
    // frame 30, and the two repeats follow at steps of 0.1 s, or 6 frames.
    scheduler.schedule([&](float) { firedAt.push_back(frame); }, &first, 0.1f, 2, 0.5f, false, "burst");
    for (frame = 1; frame <= 120; ++frame) scheduler.update(1.0f / 60);
    EXPECT_EQ(firedAt, (std::vector<int>{30, 36, 42}));
}

// Interval 0 fires on every frame. The other timer of the same target must reach 10, so removing
// one during the walk may not make its neighbour miss a turn.
TEST_F(SchedulerTest, UnschedulingInsideItsOwnCallback) {
    int fires = 0, other = 0;
    scheduler.schedule(
        [&](float) {
            if (++fires == 3) scheduler.unschedule("self", &first);
        },
        &first, 0, false, "self");
    scheduler.schedule([&](float) { ++other; }, &first, 0, false, "other");
    run(10);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(other, 10);
    EXPECT_FALSE(scheduler.isScheduled("self", &first));
    EXPECT_TRUE(scheduler.isScheduled("other", &first));
}

// The per-frame update has already run once when timer "a" fires. Timer "b" comes after "a" in the
// same frame and must not run, although the walk has already started.
TEST_F(SchedulerTest, UnschedulingEverythingOfTheTargetFromInsideOneOfItsCallbacks) {
    int fires = 0, later = 0, updates = 0;
    scheduler.scheduleUpdate(&first, 0, false, [&](float) { ++updates; });
    scheduler.schedule(
        [&](float) {
            ++fires;
            scheduler.unscheduleAllForTarget(&first);
        },
        &first, 0, false, "a");
    scheduler.schedule([&](float) { ++later; }, &first, 0, false, "b");
    run(5);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(updates, 1);
}

TEST_F(SchedulerTest, ReschedulingTheSameKeyOnlyChangesTheInterval) {
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &first, 0.1f, false, "tick");
    scheduler.schedule([&](float) { fires += 100; }, &first, 0.5f, false, "tick");
    run(60);
    // Two fires in one second show the new interval of 0.5 s. The callback given second would have
    // added 100 each time, so the first one was kept.
    EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::string order;
    int third = 0;
    scheduler.scheduleUpdate(&first, 5, false, [&](float) { order += "a"; });
    scheduler.scheduleUpdate(&second, -1, false, [&](float) { order += "b"; });
    scheduler.scheduleUpdate(&third, 5, false, [&](float) { order += "c"; });
    run(1);
    EXPECT_EQ(order, "bac");
}

// The outer timer fires once, in frame 1, and adds the inner one, which then runs in frames 2 and
// 3.
TEST_F(SchedulerTest, TimersAddedDuringAFrameStartWithTheNext) {
    int inner = 0;
    scheduler.schedule(
        [&](float) { scheduler.schedule([&](float) { ++inner; }, &second, 0, false, "inner"); }, &first, 0, 0,
        0, false, "outer");
    run(1);
    EXPECT_EQ(inner, 0);
    run(2);
    EXPECT_EQ(inner, 2);
}

TEST_F(SchedulerTest, MainThreadQueueRunsOtherThreadsWorkOnTheMainThread) {
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            scheduler.performFunctionInMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first means that all three functions are queued before the checks, and that no other
    // thread is running when the list is read.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    scheduler.runFunctionsQueuedForMainThread();
    // The second run must find the queue empty; otherwise the list would hold more than 3 entries.
    scheduler.runFunctionsQueuedForMainThread();
    ASSERT_EQ(ranOn.size(), 3u);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace ke
