#pragma once

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace ke {

using SchedulerFunc = std::function<void(float)>;

// Runs per-frame updates and interval timers for targets (usually nodes), scaled by a global time
// scale. Timers carry the remainder of each interval over, so a 0.1 s timer fires exactly as often as
// the scaled time allows, however the frames fall. Everything is keyed by target, and by name within
// a target. Changes made from inside a callback take effect safely: removals at once (a removed
// callback never runs again, its storage is freed after the frame), additions from the next frame.
class Scheduler {
  public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Runs before every other update; the action manager uses it.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires `callback` after `delay`, then every `interval` (0 = every frame), `repeat` more times
    // (kRepeatForever for ever; 0 = once). The callback receives the time it covers: the delay, the
    // interval, or the frame's dt for per-frame timers. Scheduling an existing key changes its interval.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; lower priorities run first, equal ones in order of scheduling.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc update);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues `function` to run on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> function);
    void performInMainThread(std::function<void()> function) {
        performFunctionInMainThread(std::move(function));
    }
    // Runs what other threads queued; the Director calls it first thing every frame.
    void runFunctionsQueuedForMainThread();
    void discardFunctionsQueuedForMainThread();

    // Advances everything by dt × time scale.
    void update(float dt);

  private:
    struct Timer;
    struct Target;
    struct UpdateSlot;

    Target* findTarget(const void* target) const;
    Target& targetFor(void* target, bool paused);
    Timer* findTimer(const Target& entry, const std::string& key) const;
    void advance(Timer& timer, float dt);
    bool fire(Timer& timer, float covered);
    void removeTimer(Timer* timer);
    void removeUpdate(Target& entry);
    void sweep();
    void deleteTarget(Target* entry);

    float _timeScale = 1;
    bool _updating = false;
    bool _needsSweep = false;
    std::unordered_map<const void*, Target*> _targets;
    std::vector<Target*> _order;
    std::vector<UpdateSlot*> _updates;
    std::vector<UpdateSlot*> _pendingUpdates;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

}  // namespace ke
