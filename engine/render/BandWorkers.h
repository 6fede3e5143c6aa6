#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ke {

// Threads that fill a batch's bands beside the drawing thread. They start once and wait between
// batches: a frame has several batches large enough to share, and starting and joining a thread for
// each cost more than some of them take to fill.
class BandWorkers {
  public:
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // One helper for each usable core after the first, up to fifteen.
    static BandWorkers& shared();

    int bands() const { return static_cast<int>(_threads.size()) + 1; }
    // Runs job(band) for every band in [0, bands), band 0 on the calling thread, and returns when all
    // are done. bands is capped at bands().
    void run(int bands, const std::function<void(int)>& job);

  private:
    void work(int band);

    std::mutex _running;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    const std::function<void(int)>* _job = nullptr;
    int _bands = 0;
    int _pending = 0;
    unsigned _round = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace ke
