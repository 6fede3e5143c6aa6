#include "cloud/Metrics.h"

#include <cstdio>
#include <sstream>

namespace cloud {
namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

void Metrics::observe(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    if (status >= 500) ++errors_[route];
    Latency& latency = latency_[route];
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) ++latency.buckets[i];
    }
    ++latency.count;
    latency.sum += seconds;
}

std::string Metrics::render(int openConnections) const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP kelvane_requests_total Requests answered, by route and HTTP status.\n"
        << "# TYPE kelvane_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        out << "kelvane_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
            << count << "\n";
    }
    out << "# HELP kelvane_request_errors_total Requests answered with a server error (5xx), by route.\n"
        << "# TYPE kelvane_request_errors_total counter\n";
    for (const auto& [route, count] : errors_) {
        out << "kelvane_request_errors_total{route=\"" << route << "\"} " << count << "\n";
    }
    out << "# HELP kelvane_request_duration_seconds Time from a whole request to its answer, by route.\n"
        << "# TYPE kelvane_request_duration_seconds histogram\n";
    for (const auto& [route, latency] : latency_) {
        const std::string label = "route=\"" + route + "\"";
        for (size_t i = 0; i < kBuckets.size(); ++i) {
            out << "kelvane_request_duration_seconds_bucket{" << label << ",le=\"" << number(kBuckets[i])
                << "\"} " << latency.buckets[i] << "\n";
        }
        out << "kelvane_request_duration_seconds_bucket{" << label << ",le=\"+Inf\"} " << latency.count
            << "\n"
            << "kelvane_request_duration_seconds_sum{" << label << "} " << number(latency.sum) << "\n"
            << "kelvane_request_duration_seconds_count{" << label << "} " << latency.count << "\n";
    }
    out << "# HELP kelvane_open_connections Client connections open now.\n"
        << "# TYPE kelvane_open_connections gauge\n"
        << "kelvane_open_connections " << openConnections << "\n";
    return out.str();
}

}  // namespace cloud
