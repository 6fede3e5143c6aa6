#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

namespace cloud {

// Counts for /metrics in Prometheus' text format (prometheus-cpp): requests by route and status,
// server errors by route, and a latency histogram per route. Routes are the service's own paths;
// anything else is counted as "other", so clients cannot make the list grow.
class Metrics {
  public:
    Metrics();

    void observe(const std::string& route, int status, double seconds);
    // The exposition text, with the gauge of open connections.
    std::string render(int openConnections) const;

  private:
    // One route's series, found once and kept: a family's Add() builds a new metric (a histogram's
    // buckets included) on every call before it finds the one it already has.
    struct Route {
        prometheus::Histogram* latency;
        prometheus::Counter* errors;
        std::map<int, prometheus::Counter*> byStatus;
    };

    std::shared_ptr<prometheus::Registry> registry_;
    prometheus::Family<prometheus::Counter>& requests_;
    prometheus::Family<prometheus::Counter>& errors_;
    prometheus::Family<prometheus::Histogram>& latency_;
    prometheus::Gauge& openConnections_;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
};

}  // namespace cloud
