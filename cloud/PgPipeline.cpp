#include "cloud/PgPipeline.h"

#include <algorithm>
#include <future>

#include "cloud/Store.h"

namespace cloud {

PgPipeline::PgPipeline(Opener opener, int connections, std::size_t maxBatch)
    : opener_(std::move(opener)), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    for (int i = 0; i < std::max(1, connections); ++i) connections_.emplace_back([this] { serve(); });
}

PgPipeline::~PgPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& thread : connections_) thread.join();
}

void PgPipeline::queue(const char* sql, std::vector<std::string> params, std::int64_t order, Done done) {
    auto job = std::make_unique<Job>();
    job->statement = PgStatement{sql, std::move(params)};
    job->order = order;
    job->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    queued_.notify_one();
}

PgResult PgPipeline::run(const char* sql, std::vector<std::string> params, std::int64_t order) {
    // Shared: the pipeline's thread may still be inside set_value when this caller wakes and returns.
    auto answer = std::make_shared<std::promise<PgResult>>();
    std::future<PgResult> result = answer->get_future();
    queue(sql, std::move(params), order, [answer](std::optional<PgResult> rows, std::exception_ptr error) {
        if (error) return answer->set_exception(error);
        answer->set_value(std::move(*rows));
    });
    return result.get();
}

std::size_t PgPipeline::waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// One connection's thread: while one connection waits on a batch's commit, the next batch gathers
// for another.
void PgPipeline::serve() {
    std::unique_ptr<PgConnection> db;
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Batch batch = takeBatch();
        lock.unlock();
        runBatch(db, batch);
        for (auto& job : batch) job->done(std::move(job->result), job->error);
        batch.clear();
        lock.lock();
    }
}

// Everything queued, up to the cap, oldest first. Called with the lock held.
PgPipeline::Batch PgPipeline::takeBatch() {
    Batch batch;
    while (!queue_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    return batch;
}

void PgPipeline::runBatch(std::unique_ptr<PgConnection>& db, Batch& batch) {
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    std::vector<const PgStatement*> statements;
    for (const auto& job : batch) statements.push_back(&job->statement);
    // A connection that served earlier batches may have been dropped by the server meanwhile (a
    // restart, an idle timeout): that is no fault of this batch, which runs again on a new one. Every
    // statement sent here may run twice: a batch whose commit was lost with its connection was
    // never acknowledged.
    for (bool reused = db != nullptr;; reused = false) {
        try {
            if (!db) db = opener_();
            std::vector<PgResult> results = db->runBatch(statements);
            for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->result.emplace(std::move(results[i]));
            return;
        } catch (const PgBatchRefused&) {
            // One statement failed and took the batch with it: each runs alone, so only it fails.
            runEach(*db, batch);
            return;
        } catch (...) {
            db.reset();
            if (reused) continue;
            for (auto& job : batch) job->error = std::current_exception();
            return;
        }
    }
}

void PgPipeline::runEach(PgConnection& db, Batch& batch) {
    for (auto& job : batch) {
        try {
            job->result.emplace(std::move(db.runBatch({&job->statement}).front()));
        } catch (...) {
            job->error = std::current_exception();
        }
    }
}

}  // namespace cloud
