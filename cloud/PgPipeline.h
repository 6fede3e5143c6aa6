#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/PgConnection.h"

namespace cloud {

// Statements from many request threads gathered into batches, each batch sent on one of a few
// connections in one round trip and committed as one transaction: a group commit. A caller waits
// until the transaction holding its statement has committed, so a write it is told about is durable.
// While one connection waits for its commit to reach the disk, the next takes whatever has queued.
class PgPipeline {
  public:
    using Opener = std::function<std::unique_ptr<PgConnection>()>;

    PgPipeline(Opener opener, int connections, std::size_t maxBatch);
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;
    ~PgPipeline();

    // Runs the statement in the next batch. Statements of one batch run in ascending `order`, so
    // batches that lock rows (say, an account's) lock them in one order and never deadlock.
    PgResult run(const char* sql, std::vector<std::string> params, std::int64_t order = 0);
    // Statements queued for the next batch.
    std::size_t waiting();

  private:
    struct Job {
        PgStatement statement;
        std::int64_t order = 0;
        std::promise<PgResult> done;
    };
    using Batch = std::vector<std::unique_ptr<Job>>;

    void serve();
    Batch nextBatch();
    void runBatch(std::unique_ptr<PgConnection>& db, Batch& batch);
    void runEach(PgConnection& db, Batch& batch);

    Opener opener_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::unique_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace cloud
