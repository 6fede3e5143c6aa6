#pragma once

#include <httplib.h>

#include <ostream>
#include <string>

#include "cloud/Accounts.h"
#include "cloud/Clock.h"
#include "cloud/CloudOptions.h"
#include "cloud/KvService.h"
#include "cloud/RequestLog.h"
#include "cloud/Store.h"

namespace cloud {

// The HTTP face of the service: routes, bearer tokens, JSON answers for every outcome and the
// body limit. Every answer's HTTP status equals its "code".
class CloudServer {
  public:
    static constexpr size_t kMaxBody = 1024 * 1024;

    CloudServer(Store& store, const CloudOptions& options, std::ostream& log, Clock clock = systemClock());

    // The bound port (a free one when port is 0), or -1 when the address cannot be bound.
    int bind(const std::string& address, int port);
    // Serves until stop(); false when it could not serve at all.
    bool run();
    void stop();
    bool running() const;

  private:
    // httplib listens with a backlog of 5, which drops connections when a few clients reconnect at
    // once and leaves them waiting a second for the SYN to be sent again.
    class Http : public httplib::Server {
      public:
        void widenBacklog();
    };

    void addRoutes();
    void send(httplib::Response& res, const ApiAnswer& answer) const;
    template <class Call>
    void withCaller(const httplib::Request& req, httplib::Response& res, Call&& call);

    Accounts accounts_;
    KvService kv_;
    RequestLog log_;
    Http http_;
};

// "http://ADDR:PORT", with brackets around an IPv6 address.
std::string serviceUrl(const std::string& address, int port);

}  // namespace cloud
