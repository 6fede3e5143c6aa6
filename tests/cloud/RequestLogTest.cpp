// The access log is written by a thread of its own: whatever was logged must still reach the stream,
// whole and in order, however the requests' threads and a slow stream interleave.
#include "cloud/RequestLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>
#include <vector>

namespace {

// A stream that takes nothing until the test opens it, like a log file on a stalled disk.
class GatedBuffer : public std::streambuf {
  public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    std::string text() {
        std::lock_guard lock(mutex_);
        return text_;
    }
    bool writerWaiting() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        std::unique_lock lock(mutex_);
        waiting_ = !open_;
        opened_.wait(lock, [&] { return open_; });
        waiting_ = false;
        text_.append(data, static_cast<size_t>(size));
        return size;
    }
    int_type overflow(int_type c) override {
        char one = static_cast<char>(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool waiting_ = false;
    std::string text_;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(RequestLogTest, EveryThreadsLinesArriveWholeByTheFlush) {
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::ostringstream out;
    cloud::RequestLog log(out, 4096);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i) {
                log.finished("10.0.0." + std::to_string(t), "GET", "/api/player/kv/query", 200, i);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    log.note("a note");
    log.flush();

    std::vector<int> next(kThreads, 0);
    const auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines + 1));
    for (size_t n = 0; n + 1 < lines.size(); ++n) {
        int thread = lines[n][7] - '0';
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kThreads) << lines[n];
        char expected[96];
        std::snprintf(expected, sizeof expected, "10.0.0.%d GET /api/player/kv/query 200 %d.00 ms", thread,
                      next[thread]++);
        ASSERT_EQ(lines[n], expected) << "each thread's lines whole and in its order";
    }
    EXPECT_EQ(lines.back(), "a note");
}

TEST(RequestLogTest, AStalledStreamHoldsRequestsBackInsteadOfGrowingOrDropping) {
    constexpr size_t kCapacity = 1000;
    constexpr int kLines = 500;
    const std::string line(39, 'x');  // 40 bytes with its newline
    GatedBuffer gate;
    std::ostream stream(&gate);
    std::string written;
    {
        cloud::RequestLog log(stream, kCapacity);
        std::atomic<int> logged{0};
        std::thread request([&] {
            for (int i = 0; i < kLines; ++i) {
                log.note(line);
                ++logged;
            }
        });
        // Settled: the writer is stuck in the stream and the buffer is as full as it gets.
        while (!gate.writerWaiting() || log.pending() < kCapacity) std::this_thread::yield();
        EXPECT_EQ(log.pending(), kCapacity);
        EXPECT_LT(logged.load(), kLines) << "the request waits for room";
        gate.open();
        request.join();
    }
    const auto lines = linesOf(gate.text());
    EXPECT_EQ(lines.size(), static_cast<size_t>(kLines)) << "all written by the time the log is gone";
    for (const auto& l : lines) ASSERT_EQ(l, line);
}
