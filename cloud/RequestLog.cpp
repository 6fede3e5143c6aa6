#include "cloud/RequestLog.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace cloud {
namespace {

using Steady = std::chrono::steady_clock;

// Each request is served start to end on one pool thread.
thread_local std::optional<Steady::time_point> requestStart;

constexpr size_t kMaxPath = 200;

// A path is whatever the client sent: keep the log one line of printable text.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, kMaxPath)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kMaxPath) out += "...";
    return out;
}

}  // namespace

RequestLog::RequestLog(std::ostream& out) : out_(out) {}

void RequestLog::started() {
    requestStart = Steady::now();
}

void RequestLog::finished(const std::string& method, const std::string& path, int status) {
    std::string ms = "-";
    if (requestStart) {
        char text[32];
        double elapsed = std::chrono::duration<double, std::milli>(Steady::now() - *requestStart).count();
        std::snprintf(text, sizeof text, "%.2f", elapsed);
        ms = text;
        requestStart.reset();
    }
    std::lock_guard lock(mutex_);
    out_ << printable(method) << ' ' << printable(path) << ' ' << status << ' ' << ms << " ms\n"
         << std::flush;
}

void RequestLog::note(const std::string& line) {
    std::lock_guard lock(mutex_);
    out_ << line << '\n' << std::flush;
}

}  // namespace cloud
