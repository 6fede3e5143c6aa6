#include "cloud/PgPipeline.h"

#include <algorithm>

#include "cloud/Store.h"

namespace cloud {

PgPipeline::PgPipeline(Opener opener, int connections, std::size_t maxBatch)
    : opener_(std::move(opener)), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    for (int i = 0; i < std::max(1, connections); ++i) threads_.emplace_back([this] { serve(); });
}

PgPipeline::~PgPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& thread : threads_) thread.join();
}

PgResult PgPipeline::run(const char* sql, std::vector<std::string> params, std::int64_t order) {
    auto job = std::make_unique<Job>();
    job->statement = PgStatement{sql, std::move(params)};
    job->order = order;
    std::future<PgResult> result = job->done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw StoreError("postgresql: the store is closing");
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
    return result.get();
}

std::size_t PgPipeline::waiting() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void PgPipeline::serve() {
    std::unique_ptr<PgConnection> db;
    for (;;) {
        Batch batch = nextBatch();
        if (batch.empty()) return;
        runBatch(db, batch);
    }
}

// Everything queued, up to the cap; empty only when the pipeline stops with nothing left.
PgPipeline::Batch PgPipeline::nextBatch() {
    std::unique_lock lock(mutex_);
    queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    Batch batch;
    while (!jobs_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(jobs_.front()));
        jobs_.pop_front();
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
            for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->done.set_value(std::move(results[i]));
            return;
        } catch (const PgBatchRefused&) {
            // One statement failed and took the batch with it: each runs alone, so only it fails.
            runEach(*db, batch);
            return;
        } catch (const StoreError&) {
            db.reset();
            if (reused) continue;
            for (auto& job : batch) job->done.set_exception(std::current_exception());
            return;
        }
    }
}

void PgPipeline::runEach(PgConnection& db, Batch& batch) {
    for (auto& job : batch) {
        try {
            job->done.set_value(std::move(db.runBatch({&job->statement}).front()));
        } catch (const StoreError&) {
            job->done.set_exception(std::current_exception());
        }
    }
}

}  // namespace cloud
