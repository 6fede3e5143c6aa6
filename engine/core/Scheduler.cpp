/*
 * Drives callbacks from one update() per frame: first the per-frame updates in priority order,
 * then the timers, target by target in the order the targets were added. A map finds a target's
 * entry by address, while separate vectors fix the running order. Callbacks may schedule,
 * unschedule or pause in the middle of a pass, so removals set flags, new updates wait in a
 * pending list, and sweep() frees storage after both loops. Only the main-thread queue is guarded
 * by a mutex.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace ke {

namespace {
// Frame times arrive as floats; comparing their double sums against float intervals must not make a
// timer late by a frame because 3 × 0.1f falls a hair short of 0.3f.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    Target* owner;
    std::string key;
    SchedulerFunc callback;
    double interval;
    double delay;
    // Counts the firings after the first, so 2 means three calls in all.
    unsigned repeat;
    double elapsed = 0;
    unsigned fired = 0;
    bool useDelay;
    bool removed = false;
};

// Owns its timers. A dead entry has left the map but stays in _order until the sweep, because the
// loop in update() may be standing on it.
struct Scheduler::Target {
    void* target;
    bool paused;
    bool dead = false;
    std::vector<Timer*> timers;
    UpdateSlot* update = nullptr;
};

struct Scheduler::UpdateSlot {
    Target* owner;
    int priority;
    SchedulerFunc function;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    sweep();
}

Scheduler::Target* Scheduler::findTarget(const void* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

// `paused` counts only when the entry is new; a target already known keeps its present state.
Scheduler::Target& Scheduler::targetFor(void* target, bool paused) {
    Target* entry = findTarget(target);
    if (!entry) {
        entry = new Target{target, paused, false, {}, nullptr};
        _targets.emplace(target, entry);
        _order.push_back(entry);
    }
    return *entry;
}

Scheduler::Timer* Scheduler::findTimer(const Target& entry, const std::string& key) const {
    for (Timer* timer : entry.timers) {
        if (!timer->removed && timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Target& entry = targetFor(target, paused);
    if (Timer* existing = findTimer(entry, key)) {
        // The callback, delay, repeat count and elapsed time stay as they were, and a negative
        // interval becomes 0.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    entry.timers.push_back(new Timer{&entry, key, std::move(callback), std::max(0.0f, interval),
                                     std::max(0.0f, delay), repeat, 0, 0, delay > 0, false});
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Target* entry = findTarget(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, key)) removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    Target* entry = findTarget(target);
    return entry && findTimer(*entry, key);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc update) {
    Target& entry = targetFor(target, paused);
    if (entry.update) {
        // The function already scheduled stays and the one passed in is dropped.
        if (entry.update->priority == priority) return;
        removeUpdate(entry);
    }
    entry.update = new UpdateSlot{&entry, priority, std::move(update), false};
    // Inserting now could shift the slots that update() is indexing and run one of them twice.
    if (_updating) {
        _pendingUpdates.push_back(entry.update);
        return;
    }
    // upper_bound lands behind equal priorities: adding 0 to 0, 0, 5 gives index 2.
    auto after = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                  [](int p, const UpdateSlot* slot) { return p < slot->priority; });
    _updates.insert(after, entry.update);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Target* entry = findTarget(target); entry && entry->update) removeUpdate(*entry);
}

// Removals only mark: the callback being removed may be the one running. The next sweep frees them.
void Scheduler::removeUpdate(Target& entry) {
    entry.update->removed = true;
    entry.update->owner = nullptr;
    entry.update = nullptr;
    _needsSweep = true;
}

void Scheduler::removeTimer(Timer* timer) {
    timer->removed = true;
    _needsSweep = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Target* entry = findTarget(target);
    if (!entry) return;
    // Leaving the map at once lets a callback schedule the same address again and get a fresh
    // entry, while the old one waits in _order for the sweep.
    _targets.erase(target);
    entry->dead = true;
    for (Timer* timer : entry->timers) timer->removed = true;
    if (entry->update) {
        entry->update->removed = true;
        entry->update->owner = nullptr;
        entry->update = nullptr;
    }
    _needsSweep = true;
}

void Scheduler::unscheduleAll() {
    std::vector<void*> targets;
    for (auto& [key, entry] : _targets) targets.push_back(entry->target);
    for (void* target : targets) unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(void* target) {
    if (Target* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (Target* entry = findTarget(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    Target* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(function));
}

void Scheduler::runFunctionsQueuedForMainThread() {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(_queueMutex);
        queued.swap(_mainThreadQueue);
    }
    // Run without the lock, so a function may queue another without deadlock; that one waits for
    // the next call.
    for (auto& function : queued) function();
}

void Scheduler::discardFunctionsQueuedForMainThread() {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(_queueMutex);
        queued.swap(_mainThreadQueue);
    }
}

// Returns whether the timer may fire again in this frame: false once it is removed, used up or its
// target is paused.
bool Scheduler::fire(Timer& timer, float covered) {
    ++timer.fired;
    bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
    timer.callback(covered);
    // The callback may have unscheduled this very timer; it can still be read because its storage
    // lasts until the sweep.
    if (timer.removed) return false;
    if (last) {
        removeTimer(&timer);
        return false;
    }
    return !timer.owner->paused;
}

// Spends the frame's time on the delay first, then on whole intervals, and keeps the rest. With
// delay 0.5, interval 0.2 and dt 0.95, it fires for 0.5, then twice for 0.2, and leaves 0.05 in
// elapsed.
void Scheduler::advance(Timer& timer, float dt) {
    if (timer.useDelay) {
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        if (!fire(timer, static_cast<float>(timer.delay))) return;
        if (timer.interval == 0) {
            timer.elapsed = 0;
            return;
        }
    } else if (timer.interval == 0) {
        fire(timer, dt);
        return;
    } else {
        timer.elapsed += dt;
    }
    while (timer.elapsed + kTimeEpsilon >= timer.interval) {
        timer.elapsed -= timer.interval;
        if (!fire(timer, static_cast<float>(timer.interval))) return;
    }
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    for (size_t i = 0, n = _updates.size(); i < n; ++i) {
        UpdateSlot* slot = _updates[i];
        // `removed` must be tested first, since removal sets the owner to null.
        if (!slot->removed && !slot->owner->paused) slot->function(dt);
    }
    for (size_t i = 0, n = _order.size(); i < n; ++i) {
        Target* entry = _order[i];
        // The count is taken beforehand to leave out timers this target's callbacks add, while the
        // pause is read anew for each timer because a callback may set it.
        for (size_t j = 0, m = entry->timers.size(); j < m && !entry->paused; ++j) {
            Timer* timer = entry->timers[j];
            if (!timer->removed) advance(*timer, dt);
        }
    }
    _updating = false;
    // Merged before the sweep, so that a slot both added and removed during this pass is in
    // _updates to be freed.
    if (!_pendingUpdates.empty()) {
        for (UpdateSlot* slot : _pendingUpdates) {
            auto after = std::upper_bound(_updates.begin(), _updates.end(), slot->priority,
                                          [](int p, const UpdateSlot* s) { return p < s->priority; });
            _updates.insert(after, slot);
        }
        _pendingUpdates.clear();
    }
    if (_needsSweep) sweep();
}

void Scheduler::deleteTarget(Target* entry) {
    for (Timer* timer : entry->timers) delete timer;
    delete entry;
}

void Scheduler::sweep() {
    _needsSweep = false;
    auto removedSlot = [](UpdateSlot* slot) {
        if (!slot->removed) return false;
        delete slot;
        return true;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), removedSlot), _updates.end());
    auto finished = [this](Target* entry) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](Timer* timer) {
                                        if (!timer->removed) return false;
                                        delete timer;
                                        return true;
                                    }),
                     timers.end());
        // A live target with no timers and no update goes too, and its paused state with it.
        if (!entry->dead && (!timers.empty() || entry->update)) return false;
        // A dead entry left the map earlier, and its address may by now lead to a newer entry that
        // must stay.
        if (!entry->dead) _targets.erase(entry->target);
        deleteTarget(entry);
        return true;
    };
    _order.erase(std::remove_if(_order.begin(), _order.end(), finished), _order.end());
}

}  // namespace ke
