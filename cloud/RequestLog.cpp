#include "cloud/RequestLog.h"

#include <cstdio>

namespace cloud {
namespace {

constexpr size_t kMaxPath = 200;

// A path is whatever the client sent: keep the log one line of printable text.
std::string printable(const std::string& text) {
    if (text.empty()) return "-";
    std::string out;
    for (char c : text.substr(0, kMaxPath)) out += (c > 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kMaxPath) out += "...";
    return out;
}

}  // namespace

RequestLog::RequestLog(std::ostream& out) : out_(out) {}

void RequestLog::finished(const std::string& client, const std::string& method, const std::string& path,
                          int status, double ms) {
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.2f ms\n", status, ms);
    write(printable(client) + ' ' + printable(method) + ' ' + printable(path) + tail);
}

void RequestLog::note(const std::string& line) {
    write(line + '\n');
}

void RequestLog::write(const std::string& line) {
    std::lock_guard lock(mutex_);
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
}

}  // namespace cloud
