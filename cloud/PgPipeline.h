#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/PgConnection.h"

namespace cloud {

// Statements from many request threads gathered into batches, each batch sent on one of a few
// connections in one round trip and committed as one transaction: a group commit. A statement's
// caller is told once the transaction holding it has committed, so a write it is told about is
// durable. Each connection has a thread of its own that waits on PostgreSQL for a whole batch, so
// a queued statement holds no thread of the caller's while it waits.
class PgPipeline {
  public:
    using Opener = std::function<std::unique_ptr<PgConnection>()>;
    // Told the statement's rows once its batch has committed, or `error` (and no rows) when it failed.
    using Done = std::function<void(std::optional<PgResult> result, std::exception_ptr error)>;

    PgPipeline(Opener opener, int connections, std::size_t maxBatch);
    // Runs what is still queued first, so every caller is told.
    ~PgPipeline();
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;

    // Queues the statement for the next batch; `done` is called from a thread of the pipeline's.
    // Statements of one batch run in ascending `order`, so batches that lock rows (say, an
    // account's) lock them in one order and never deadlock.
    void queue(const char* sql, std::vector<std::string> params, std::int64_t order, Done done);
    // queue, waiting for the statement's rows.
    PgResult run(const char* sql, std::vector<std::string> params, std::int64_t order = 0);
    // Statements queued for the next batch.
    std::size_t waiting();

  private:
    struct Job {
        PgStatement statement;
        std::int64_t order = 0;
        Done done;
        std::optional<PgResult> result;
        std::exception_ptr error;
    };
    using Batch = std::vector<std::unique_ptr<Job>>;

    void serve();
    Batch takeBatch();
    void runBatch(std::unique_ptr<PgConnection>& db, Batch& batch);
    void runEach(PgConnection& db, Batch& batch);

    Opener opener_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::unique_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> connections_;  // last: they start once everything above is built
};

}  // namespace cloud
