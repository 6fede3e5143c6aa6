#include "cloud/PgPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "CloudHarness.h"

namespace cloudtest {
namespace {

constexpr const char* kInsert = "INSERT INTO pipeline_rows (tag, n) VALUES ($1, $2::int)";
constexpr const char* kCount = "SELECT count(*) FROM pipeline_rows WHERE tag = $1";
// An advisory lock of this test process's own: the other tests, run at the same time on the same
// table, neither wait on it nor show up as its waiters.
constexpr const char* kTakeLock = "SELECT pg_advisory_lock($1::bigint)";
constexpr const char* kWaitForLock = "SELECT pg_advisory_xact_lock($1::bigint)";
constexpr const char* kReleaseLock = "SELECT pg_advisory_unlock($1::bigint)";
constexpr const char* kWaitingForLock =
    "SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype = 'advisory' AND objid = $1::oid";

class PgPipelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* conninfo = std::getenv("KELVANE_TEST_POSTGRES");
        if (!conninfo || !*conninfo) {
            if (postgresRequired())
                FAIL() << "KELVANE_REQUIRE_POSTGRES is set but KELVANE_TEST_POSTGRES is not";
            GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES";
        }
        conninfo_ = conninfo;
        admin_ = std::make_unique<cloud::PgConnection>(conninfo_);
        // n is positive: a row that breaks the check fails its statement, as a bad upload would.
        // Under a lock: two processes creating the table at once may both try, and one fail.
        admin_->script(
            "SELECT pg_advisory_lock(1);"
            "CREATE TABLE IF NOT EXISTS pipeline_rows (tag TEXT NOT NULL, n INTEGER CHECK (n > 0));"
            "SELECT pg_advisory_unlock(1)");
        tag_ = uniqueName("pipe");
    }

    cloud::PgPipeline::Opener opener() const {
        return [conninfo = conninfo_] { return std::make_unique<cloud::PgConnection>(conninfo); };
    }

    std::int64_t committedRows() { return std::stoll(admin_->run(kCount, {tag_}).text(0, 0)); }

    std::string conninfo_;
    std::unique_ptr<cloud::PgConnection> admin_;
    std::string tag_;
};

// What the caller is told has committed is on the database when it is told, from every thread.
TEST_F(PgPipelineTest, EveryAnsweredWriteIsCommitted) {
    cloud::PgPipeline pipeline(opener(), 2, 16);
    std::atomic<int> answered{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 12; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 1; i <= 25; ++i) {
                pipeline.run(kInsert, {tag_, std::to_string(t * 100 + i)}, t);
                ++answered;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(answered, 300);
    EXPECT_EQ(committedRows(), 300);
}

// Queued statements hold no caller: each is answered from the pipeline's own thread once committed,
// and a pipeline going away first answers everything still queued.
TEST_F(PgPipelineTest, QueuedStatementsAreAllAnsweredOnceCommitted) {
    std::atomic<int> stored{0};
    {
        cloud::PgPipeline pipeline(opener(), 2, 16);
        for (int i = 1; i <= 200; ++i) {
            pipeline.queue(kInsert, {tag_, std::to_string(i)}, i % 7,
                           [&](std::optional<cloud::PgResult> rows, std::exception_ptr error) {
                               if (rows && !error) ++stored;
                           });
        }
    }
    EXPECT_EQ(stored, 200);
    EXPECT_EQ(committedRows(), 200);
}

// A failing statement would abort the batch's transaction; only its own caller may see a failure.
TEST_F(PgPipelineTest, AFailingStatementFailsAlone) {
    cloud::PgPipeline pipeline(opener(), 1, 64);
    // The only connection waits on a lock while the rest queue up, so they go out as one batch.
    const std::string lock = std::to_string(getpid());
    admin_->run(kTakeLock, {lock});
    std::thread blocked([&] { pipeline.run(kWaitForLock, {lock}); });
    while (admin_->run(kWaitingForLock, {lock}).text(0, 0) != "1") std::this_thread::yield();
    const std::vector<int> values{1, 2, -3, 4, 5, 6};
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int n : values) {
        writers.emplace_back([&, n] {
            try {
                pipeline.run(kInsert, {tag_, std::to_string(n)});
            } catch (const cloud::StoreError&) {
                ++failed;
            }
        });
    }
    while (pipeline.waiting() < values.size()) std::this_thread::yield();
    admin_->run(kReleaseLock, {lock});
    for (auto& writer : writers) writer.join();
    blocked.join();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(committedRows(), 5);
}

}  // namespace
}  // namespace cloudtest
