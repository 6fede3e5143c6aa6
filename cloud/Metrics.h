#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace cloud {

// Counts for /metrics in Prometheus' text format: requests by route and status, server errors by
// route, and a latency histogram per route. Routes are the service's own paths; anything else is
// counted as "other", so clients cannot make the list grow.
class Metrics {
  public:
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    void observe(const std::string& route, int status, double seconds);
    // The exposition text, with the gauge of open connections.
    std::string render(int openConnections) const;

  private:
    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, std::uint64_t> errors_;
    std::map<std::string, Latency> latency_;
};

}  // namespace cloud
