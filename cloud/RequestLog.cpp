#include "cloud/RequestLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace cloud {
namespace {

constexpr size_t kMaxPath = 200;
// A quiet service's lines still reach the stream soon; a busy one's go out when half the buffer fills.
constexpr std::chrono::milliseconds kWriteInterval{50};

// A path is whatever the client sent: keep the log one line of printable text.
std::string printable(const std::string& text) {
    if (text.empty()) return "-";
    std::string out;
    for (char c : text.substr(0, kMaxPath)) out += (c > 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kMaxPath) out += "...";
    return out;
}

}  // namespace

RequestLog::RequestLog(std::ostream& out, std::size_t capacity)
    : out_(out), capacity_(capacity), writer_([this] { writeLoop(); }) {}

RequestLog::~RequestLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void RequestLog::finished(const std::string& client, const std::string& method, const std::string& path,
                          int status, double ms) {
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.2f ms\n", status, ms);
    add(printable(client) + ' ' + printable(method) + ' ' + printable(path) + tail);
}

void RequestLog::note(const std::string& line) {
    add(line + '\n');
}

void RequestLog::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = added_;
    if (written_ >= target) return;
    flushTo_ = std::max(flushTo_, target);
    wake_.notify_one();
    wrote_.wait(lock, [&] { return written_ >= target; });
}

std::size_t RequestLog::pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void RequestLog::add(const std::string& line) {
    std::unique_lock lock(mutex_);
    // A line longer than the whole buffer still goes, alone.
    wrote_.wait(lock, [&] { return pending_.empty() || pending_.size() + line.size() <= capacity_; });
    const bool wasBelowHalf = pending_.size() < capacity_ / 2;
    pending_ += line;
    added_ += line.size();
    // The writer is woken once as the buffer passes half, not for every line.
    if (wasBelowHalf && pending_.size() >= capacity_ / 2) wake_.notify_one();
}

void RequestLog::writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kWriteInterval, [&] {
            return stopping_ || flushTo_ > written_ || pending_.size() >= capacity_ / 2;
        });
        if (pending_.empty()) {
            if (stopping_) return;
            continue;
        }
        spare_.clear();
        spare_.swap(pending_);
        wrote_.notify_all();  // room again for requests that wait for it
        lock.unlock();
        out_.write(spare_.data(), static_cast<std::streamsize>(spare_.size()));
        out_.flush();
        lock.lock();
        written_ += spare_.size();
        wrote_.notify_all();
    }
}

}  // namespace cloud
