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
#include <vector>

#include "cloud/PgConnection.h"

namespace cloud {

// Statements from many request threads gathered into batches, each batch sent on one of a few
// connections in one round trip and committed as one transaction: a group commit. A caller returns
// once the transaction holding its statement has committed, so a write it is told about is durable.
// There is no thread of its own: a caller that finds a connection free runs everything queued on it,
// its own statement included, and hands the connection to the next waiting caller, so a lone request
// costs no more thread switches than a plain query would.
class PgPipeline {
  public:
    using Opener = std::function<std::unique_ptr<PgConnection>()>;

    PgPipeline(Opener opener, int connections, std::size_t maxBatch);
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;

    // Runs the statement in the next batch. Statements of one batch run in ascending `order`, so
    // batches that lock rows (say, an account's) lock them in one order and never deadlock.
    PgResult run(const char* sql, std::vector<std::string> params, std::int64_t order = 0);
    // Statements queued for the next batch.
    std::size_t waiting();

  private:
    struct Job {
        PgStatement statement;
        std::int64_t order = 0;
        bool taken = false;
        bool done = false;
        std::optional<PgResult> result;
        std::exception_ptr error;
        std::condition_variable changed;
    };
    using Batch = std::vector<Job*>;

    Batch takeBatch();
    void runBatch(std::unique_ptr<PgConnection>& db, Batch& batch);
    void runEach(PgConnection& db, Batch& batch);
    void finish(Batch& batch);

    Opener opener_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::deque<Job*> queue_;
    std::vector<std::unique_ptr<PgConnection>> idle_;  // a free slot may hold no connection yet
};

}  // namespace cloud
