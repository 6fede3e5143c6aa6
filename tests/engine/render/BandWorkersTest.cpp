/*
 * Runs rounds of different sizes on one pool and counts how often each band ran and on which
 * thread.
 */
#include "engine/render/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace ke {
namespace {

TEST(BandWorkersTest, EveryRoundRunsEachBandOnceAndReturnsWhenAllAreDone) {
    BandWorkers workers(3);
    ASSERT_EQ(workers.bands(), 4);
    // The request for 9 is cut to 4 bands, and the rounds after 1 show that a small round leaves
    // the pool usable.
    for (int bands : {4, 2, 1, 9, 3}) {
        std::vector<std::atomic<int>> runs(4);
        std::vector<std::thread::id> threads(4);
        workers.run(bands, [&](int band) {
            // Each band writes its own slot, so no lock is needed.
            threads[static_cast<std::size_t>(band)] = std::this_thread::get_id();
            ++runs[static_cast<std::size_t>(band)];
        });
        const int expected = std::min(bands, 4);
        for (int band = 0; band < 4; ++band)
            EXPECT_EQ(runs[band], band < expected ? 1 : 0) << bands << " bands";
        EXPECT_EQ(threads[0], std::this_thread::get_id());
        for (int band = 1; band < expected; ++band) EXPECT_NE(threads[band], std::this_thread::get_id());
    }
}

}  // namespace
}  // namespace ke
