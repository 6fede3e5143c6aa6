/*
 * Shares a job between the calling thread and waiting helpers. run() publishes the job and a new
 * round number under _mutex, wakes the helpers, does band 0 itself and waits for _pending to reach
 * zero.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>

#include "engine/base/UsableCores.h"

namespace ke {

BandWorkers::BandWorkers(int helpers) {
    for (int band = 1; band <= helpers; ++band) _threads.emplace_back([this, band] { work(band); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _start.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

BandWorkers& BandWorkers::shared() {
    static BandWorkers workers(std::clamp(usableCores(), 1, 16) - 1);
    return workers;
}

void BandWorkers::run(int bands, const std::function<void(int)>& job) {
    bands = std::clamp(bands, 1, this->bands());
    if (bands == 1) {
        job(0);
        return;
    }
    // One batch at a time, since the fields describe a single round. A job must not call run() for
    // several bands itself: it would wait on this lock.
    std::lock_guard<std::mutex> one(_running);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _bands = bands;
        _pending = bands - 1;
        ++_round;
    }
    _start.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _pending == 0; });
    _job = nullptr;
}

void BandWorkers::work(int band) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _start.wait(lock, [&] { return _stopping || _round != seen; });
        if (_stopping) return;
        seen = _round;
        // Helpers beyond this round's bands were not counted in _pending, so they must not
        // decrement it.
        if (band >= _bands) continue;
        const std::function<void(int)>* job = _job;
        lock.unlock();
        (*job)(band);
        lock.lock();
        if (--_pending == 0) _done.notify_one();
    }
}

}  // namespace ke
