#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>

#include "cloud/Accounts.h"
#include "cloud/ApiAnswer.h"
#include "cloud/Clock.h"
#include "cloud/CloudOptions.h"
#include "cloud/HttpServer.h"
#include "cloud/KvService.h"
#include "cloud/Metrics.h"
#include "cloud/RequestLog.h"
#include "cloud/StaticFiles.h"
#include "cloud/Store.h"

namespace cloud {

// The HTTP face of the service: routes, bearer tokens, JSON answers for every outcome, the health
// and metrics pages and the static files. Every API answer's HTTP status equals its "code".
class CloudServer {
  public:
    static constexpr size_t kMaxBody = 1024 * 1024;

    CloudServer(Store& store, const CloudOptions& options, std::ostream& log, Clock clock = systemClock());

    // The bound port (a free one when port is 0), or -1 when the address cannot be bound or another
    // server already listens on the port.
    int bind(const std::string& address, int port);
    // Serves until stop(); false when it could not serve at all.
    bool run();
    void stop();
    bool running() const;

  private:
    using Route = std::function<ApiAnswer(const HttpRequest&)>;

    void addRoutes();
    HttpReply handle(const HttpRequest& request);
    HttpReply health();
    std::string clientOf(const HttpRequest& request) const;
    bool runsInline(const HttpRequest& request) const;
    bool takesLater(const HttpRequest& request, const HttpServer::Respond& respond);
    void noteFailure(std::exception_ptr error);
    std::string routeLabel(const std::string& path) const;
    // The key-value requests: the token's digest goes to the store, which checks it in the same
    // statement that reads or writes.
    template <class Call>
    ApiAnswer withDigest(const HttpRequest& request, Call&& call);
    template <class Call>
    ApiAnswer withCaller(const HttpRequest& request, Call&& call);
    static HttpReply toReply(const ApiAnswer& answer);

    Store& store_;
    CloudOptions options_;
    RequestLog log_;
    Accounts accounts_;
    KvService kv_;
    Metrics metrics_;
    std::optional<StaticFiles> files_;
    std::map<std::string, Route> routes_;  // "METHOD /path"
    std::set<std::string> routePaths_;     // the paths of routes_, for the metrics' labels
    std::unique_ptr<HttpServer> http_;
};

// "http://ADDR:PORT", with brackets around an IPv6 address.
std::string serviceUrl(const std::string& address, int port);

}  // namespace cloud
