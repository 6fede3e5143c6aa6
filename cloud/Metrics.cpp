/*
 * Records each answered request in Prometheus series and renders them as text. observe looks up
 * the route, then the status, creating series on first use and keeping their pointers in routes_.
 * The registry owns the metrics behind those pointers, so it has to live as long as they are used.
 */
#include "cloud/Metrics.h"

#include <prometheus/text_serializer.h>

namespace cloud {
namespace {

// Upper bounds in seconds, ascending as a histogram requires; anything slower than 2.5 lands in
// the implicit +Inf bucket.
const prometheus::Histogram::BucketBoundaries kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                          0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

}  // namespace

// registry_ is declared first and so built first, which the families registered on it depend on.
Metrics::Metrics()
    : registry_(std::make_shared<prometheus::Registry>()),
      requests_(prometheus::BuildCounter()
                    .Name("kelvane_requests_total")
                    .Help("Requests answered, by route and HTTP status.")
                    .Register(*registry_)),
      errors_(prometheus::BuildCounter()
                  .Name("kelvane_request_errors_total")
                  .Help("Requests answered with a server error (5xx), by route.")
                  .Register(*registry_)),
      latency_(prometheus::BuildHistogram()
                   .Name("kelvane_request_duration_seconds")
                   .Help("Time from a whole request to its answer, by route.")
                   .Register(*registry_)),
      openConnections_(prometheus::BuildGauge()
                           .Name("kelvane_open_connections")
                           .Help("Client connections open now.")
                           .Register(*registry_)
                           .Add({})) {}

void Metrics::observe(const std::string& route, int status, double seconds) {
    // Covers both map lookups and their inserts, since concurrent requests may meet a new route or
    // status together.
    std::lock_guard lock(mutex_);
    auto found = routes_.find(route);
    if (found == routes_.end()) {
        // The error counter is created with the route, so it is exported as 0 before any failure;
        // status counters appear once seen.
        found = routes_.emplace(route, Route{&latency_.Add({{"route", route}}, kBuckets),
                                             &errors_.Add({{"route", route}}), {}})
                    .first;
    }
    Route& series = found->second;
    auto counter = series.byStatus.find(status);
    if (counter == series.byStatus.end()) {
        counter = series.byStatus
                      .emplace(status, &requests_.Add({{"route", route}, {"status", std::to_string(status)}}))
                      .first;
    }
    counter->second->Increment();
    // A 503 raises both the request and the error counter, a 404 only the first.
    if (status >= 500) series.errors->Increment();
    series.latency->Observe(seconds);
}

std::string Metrics::render(int openConnections) const {
    // The gauge is refreshed only here, so it holds the count passed at the latest render.
    openConnections_.Set(openConnections);
    return prometheus::TextSerializer().Serialize(registry_->Collect());
}

}  // namespace cloud
