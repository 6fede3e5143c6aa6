#include "cloud/PgPipeline.h"

#include <algorithm>

#include "cloud/Store.h"

namespace cloud {

PgPipeline::PgPipeline(Opener opener, int connections, std::size_t maxBatch)
    : opener_(std::move(opener)), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    idle_.resize(static_cast<std::size_t>(std::max(1, connections)));
}

PgResult PgPipeline::run(const char* sql, std::vector<std::string> params, std::int64_t order) {
    Job job;
    job.statement = PgStatement{sql, std::move(params)};
    job.order = order;
    std::unique_lock lock(mutex_);
    queue_.push_back(&job);
    while (!job.done) {
        if (job.taken || idle_.empty()) {
            job.changed.wait(lock);
            continue;
        }
        std::unique_ptr<PgConnection> db = std::move(idle_.back());
        idle_.pop_back();
        Batch batch = takeBatch();
        lock.unlock();
        runBatch(db, batch);
        lock.lock();
        idle_.push_back(std::move(db));
        finish(batch);
    }
    if (job.error) std::rethrow_exception(job.error);
    return std::move(*job.result);
}

std::size_t PgPipeline::waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// Everything queued, up to the cap, oldest first. Called with the lock held.
PgPipeline::Batch PgPipeline::takeBatch() {
    Batch batch;
    while (!queue_.empty() && batch.size() < maxBatch_) {
        queue_.front()->taken = true;
        batch.push_back(queue_.front());
        queue_.pop_front();
    }
    return batch;
}

// Tells the batch's callers, and the oldest waiting caller that a connection is free. Called with the
// lock held: a caller's job lives on its stack and may be gone once it sees `done`.
void PgPipeline::finish(Batch& batch) {
    for (Job* job : batch) {
        job->done = true;
        job->changed.notify_one();
    }
    if (!queue_.empty()) queue_.front()->changed.notify_one();
}

void PgPipeline::runBatch(std::unique_ptr<PgConnection>& db, Batch& batch) {
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Job* a, const Job* b) { return a->order < b->order; });
    std::vector<const PgStatement*> statements;
    for (const Job* job : batch) statements.push_back(&job->statement);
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
            for (Job* job : batch) job->error = std::current_exception();
            return;
        }
    }
}

void PgPipeline::runEach(PgConnection& db, Batch& batch) {
    for (Job* job : batch) {
        try {
            job->result.emplace(std::move(db.runBatch({&job->statement}).front()));
        } catch (...) {
            job->error = std::current_exception();
        }
    }
}

}  // namespace cloud
