#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace cloud {

// The access log: one line per answer with the client's address, method, path, status and
// milliseconds. The query and the headers are never written, so neither tokens nor anything a
// client put there reach the log.
//
// Lines are collected in memory and written by a thread of the log's own, many lines a write, so a
// request never waits for the stream. When the stream falls behind by `capacity` bytes, requests
// wait for it rather than lines being dropped or memory growing. Everything logged is written by
// flush() and by the destructor.
class RequestLog {
  public:
    static constexpr std::size_t kDefaultCapacity = 1 << 20;

    explicit RequestLog(std::ostream& out, std::size_t capacity = kDefaultCapacity);
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;
    ~RequestLog();

    void finished(const std::string& client, const std::string& method, const std::string& path, int status,
                  double ms);
    void note(const std::string& line);
    // Returns once every line logged before the call has reached the stream.
    void flush();
    // Bytes logged and not yet handed to the stream.
    std::size_t pending() const;

  private:
    void add(const std::string& line);
    void writeLoop();

    std::ostream& out_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;   // the writer: lines wait, a flush or the end was asked for
    std::condition_variable wrote_;  // requests waiting for room, and flushes
    std::string pending_;
    std::string spare_;            // the writer's: the buffer it last wrote, kept for its memory
    std::uint64_t added_ = 0;      // bytes logged since the start
    std::uint64_t written_ = 0;    // of those, bytes handed to the stream
    std::uint64_t flushTo_ = 0;    // a flush waits for the writer to reach this
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace cloud
