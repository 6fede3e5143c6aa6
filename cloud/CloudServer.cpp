/*
 * Joins the HTTP server to the accounts, the key-value documents and the static files. handle
 * answers the health and metrics paths itself, then tries the route table, then the static folder
 * if there is one, and ends in a 404; what is thrown on the way is logged and becomes a 500. Two
 * more callbacks tell the server how to run a request: runsInline allows it on the connection's
 * thread, and takesLater hands it to the store's queue. Account and document calls give an
 * ApiAnswer, which toReply turns into the HTTP reply.
 */
#include "cloud/CloudServer.h"

#include <exception>

namespace cloud {
namespace {

std::optional<std::string> bearerToken(const HttpRequest& request) {
    // A repeated header is refused like a missing one, so there is no choosing between two tokens.
    if (request.headerCount("authorization") != 1) return std::nullopt;
    const std::string header = request.header("authorization");
    const std::string scheme = "bearer ";
    // A header with the scheme but no token after it ends here, which also keeps the loop below
    // within the text.
    if (header.size() <= scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i) {
        // The scheme matches in upper or lower case, while the token is returned as sent: "Bearer
        // abc" gives "abc". The cast matters because tolower is undefined for negative values.
        if (std::tolower(static_cast<unsigned char>(header[i])) != scheme[i]) return std::nullopt;
    }
    return header.substr(scheme.size());
}

const char* reasonFor(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "not logged in";
        case 403:
            return "forbidden";
        case 404:
            return "no such request";
        case 413:
            return "the body is larger than 1 MiB";
        case 431:
            return "the request header is too large";
        case 503:
            return "the service is busy; try again";
        default:
            // Codes without a case get a general text: 502 gives "the service failed", 405
            // "request refused".
            return status >= 500 ? "the service failed" : "request refused";
    }
}

HttpLimits limitsOf(const CloudOptions& options) {
    HttpLimits limits;
    limits.maxBody = CloudServer::kMaxBody;
    limits.headerTimeout = std::chrono::milliseconds(options.headerTimeoutMs);
    limits.bodyTimeout = std::chrono::milliseconds(options.bodyTimeoutMs);
    limits.maxConnections = options.maxConnections;
    limits.ioThreads = options.ioThreads;
    limits.workers = options.workers;
    return limits;
}

LoginLimits loginLimitsOf(const CloudOptions& options) {
    // Filled by position as account, address, window. All three are ints here, so a swapped pair
    // could compile unnoticed.
    return LoginLimits{options.loginLimitAccount, options.loginLimitAddress, options.loginWindowSeconds};
}

}  // namespace

CloudServer::CloudServer(Store& store, const CloudOptions& options, std::ostream& log, Clock clock)
    : store_(store),
      options_(options),
      log_(log),
      accounts_(store, options.pbkdf2Iterations, options.tokenDays, loginLimitsOf(options), clock,
                [this](const std::string& line) { log_.note(line); }),
      kv_(store, clock, Quota{options.maxDocuments, options.maxAccountBytes}) {
    // Without a folder files_ stays empty, and handle and routeLabel test for that.
    if (!options.staticDir.empty()) files_.emplace(options.staticDir);
    // The table is filled before the server exists, so no request can meet it half built.
    addRoutes();
    // The callbacks hold this, so the object must stay where it is for as long as the server may
    // call them.
    http_ = std::make_unique<HttpServer>(
        limitsOf(options), [this](const HttpRequest& request) { return handle(request); },
        [](int status) { return toReply(ApiAnswer::error(status, reasonFor(status))); },
        [this](const HttpRequest& request, int status, double ms) {
            log_.finished(clientOf(request), request.method, request.path, status, ms);
            // Goes in as seconds, so 250 ms is observed as 0.25.
            metrics_.observe(routeLabel(request.path), status, ms / 1000.0);
        },
        [this](const HttpRequest& request) { return runsInline(request); },
        [this](const HttpRequest& request, const HttpServer::Respond& respond) {
            return takesLater(request, respond);
        });
}

void CloudServer::addRoutes() {
    // Keys are the method, one space and the path, just as handle joins them. GET on this path
    // finds no entry and ends in a 404.
    routes_["POST /api/account/register"] = [this](const HttpRequest& r) {
        return accounts_.registerAccount(r.body);
    };
    routes_["POST /api/account/login"] = [this](const HttpRequest& r) {
        return accounts_.login(r.body, clientOf(r));
    };
    routes_["POST /api/account/logout"] = [this](const HttpRequest& r) {
        auto token = bearerToken(r);
        return token ? accounts_.logout(*token) : ApiAnswer::error(401, reasonFor(401));
    };
    routes_["POST /api/account/password"] = [this](const HttpRequest& r) {
        return withCaller(
            r, [&](std::int64_t uid) { return accounts_.changePassword(uid, r.body, clientOf(r)); });
    };
    routes_["POST /api/account/delete"] = [this](const HttpRequest& r) {
        return withCaller(
            r, [&](std::int64_t uid) { return accounts_.deleteAccount(uid, r.body, clientOf(r)); });
    };
    routes_["POST /api/player/kv/update"] = [this](const HttpRequest& r) {
        return withDigest(r, [&](const std::string& digest) { return kv_.update(r.query, digest, r.body); });
    };
    routes_["GET /api/player/kv/query"] = [this](const HttpRequest& r) {
        return withDigest(r, [&](const std::string& digest) { return kv_.query(r.query, digest); });
    };
    // Keeps the part after the space: in "GET /api/player/kv/query" it is at 3, so the path starts
    // at 4. routeLabel looks these paths up.
    for (const auto& [key, route] : routes_) routePaths_.insert(key.substr(key.find(' ') + 1));
}

HttpReply CloudServer::handle(const HttpRequest& request) {
    try {
        if (request.method == "GET" && request.path == "/healthz") return health();
        if (request.method == "GET" && request.path == "/metrics") {
            HttpReply reply;
            reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
            reply.body = metrics_.render(http_->openConnections());
            return reply;
        }
        auto route = routes_.find(request.method + " " + request.path);
        if (route != routes_.end()) {
            // Tested once a route is found, so an unknown API path gives 404 even with a broken
            // query.
            if (!request.queryValid) return toReply(ApiAnswer::error(400, "the query has a broken % escape"));
            return toReply(route->second(request));
        }
        // A mistyped API path gets the JSON 404 and is not looked up among the files.
        if (files_ && request.path.rfind("/api/", 0) != 0) {
            if (auto file = files_->serve(request)) return *file;
        }
        return toReply(ApiAnswer::error(404, reasonFor(404)));
    } catch (...) {
        // The client gets a general 500 text; the details go to the log.
        noteFailure(std::current_exception());
    }
    return toReply(ApiAnswer::error(500, reasonFor(500)));
}

HttpReply CloudServer::health() {
    // Has its own catch so that a store failure gives 503 and not the 500 of handle.
    try {
        store_.ping();
        return toReply(ApiAnswer::ok({{"status", "ok"}, {"store", store_.kind()}}));
    } catch (const std::exception& e) {
        log_.note(std::string("health check: the store does not answer: ") + e.what());
        return toReply(ApiAnswer::error(503, "the store does not answer"));
    }
}

// Reads of a SQLite file take microseconds and never wait for a lock (WAL); everything else that
// writes, hashes a password or talks to a database server goes to the workers, unless the store
// queues it (takesLater).
bool CloudServer::runsInline(const HttpRequest& request) const {
    if (request.method != "GET" || std::string_view(store_.kind()) != "sqlite") return false;
    return request.path == "/api/player/kv/query" || request.path == "/metrics";
}

// Uploads and queries that the store queues are checked here, on the connection's thread, and
// answered when the store is done: no thread waits for their commit or for a database server's
// answer. A malformed one goes to the workers, whose refusal looks the token up first.
bool CloudServer::takesLater(const HttpRequest& request, const HttpServer::Respond& respond) {
    const bool upload = request.method == "POST" && request.path == "/api/player/kv/update";
    const bool query = request.method == "GET" && request.path == "/api/player/kv/query";
    const bool queued = (upload && store_.queuesPuts()) || (query && store_.queuesReads());
    // False means that nothing was sent and the request still needs handle, which answers a broken
    // query with 400. True means that respond has been called or is left to the queued call.
    if (!queued || !request.queryValid) return false;
    auto token = bearerToken(request);
    auto digest = token ? Accounts::digestOf(*token) : std::nullopt;
    if (!digest) {
        respond(toReply(ApiAnswer::error(401, reasonFor(401))));
        return true;
    }
    // Runs after this function may have returned, so it holds its own copy of respond and nothing
    // of the request. An error is logged, and the answer that came with it is still sent.
    auto answered = [this, respond](const ApiAnswer& answer, std::exception_ptr error) {
        if (error) noteFailure(error);
        respond(toReply(answer));
    };
    try {
        if (upload) return kv_.queueUpdate(request.query, *digest, request.body, answered);
        return kv_.queueQuery(request.query, *digest, answered);
    } catch (...) {
        // Nothing was queued.
        noteFailure(std::current_exception());
        respond(toReply(ApiAnswer::error(500, reasonFor(500))));
    }
    return true;
}

void CloudServer::noteFailure(std::exception_ptr error) {
    try {
        // Rethrowing is how the exception's type is reached. The pointer must not be null: callers
        // pass the one being caught or test it first.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log_.note(std::string("request failed: ") + e.what());
    } catch (...) {
        log_.note("request failed");
    }
}

std::string CloudServer::clientOf(const HttpRequest& request) const {
    // A client could write this header itself, so it counts only when the proxy option is on and
    // it appears exactly once. The result goes to the login limits as well as the log.
    if (options_.trustProxy && request.headerCount("x-real-ip") == 1) return request.header("x-real-ip");
    return request.client;
}

// Metrics get a label from a fixed set, because clients can ask for endless different paths.
// /api/nope becomes "other"; /index.html becomes "static" with a folder and "other" without.
std::string CloudServer::routeLabel(const std::string& path) const {
    if (path == "/healthz" || path == "/metrics") return path;
    if (routePaths_.count(path)) return path;
    return files_ && path.rfind("/api/", 0) != 0 ? "static" : "other";
}

template <class Call>
ApiAnswer CloudServer::withDigest(const HttpRequest& request, Call&& call) {
    // Checks only the token's form. Whether it belongs to an account is left to the call that gets
    // the digest.
    auto token = bearerToken(request);
    auto digest = token ? Accounts::digestOf(*token) : std::nullopt;
    return digest ? call(*digest) : ApiAnswer::error(401, reasonFor(401));
}

template <class Call>
ApiAnswer CloudServer::withCaller(const HttpRequest& request, Call&& call) {
    // Looks the token up in the store, so the call runs only with the uid that owns it.
    auto token = bearerToken(request);
    auto uid = token ? accounts_.owner(*token) : std::nullopt;
    return uid ? call(*uid) : ApiAnswer::error(401, reasonFor(401));
}

HttpReply CloudServer::toReply(const ApiAnswer& answer) {
    HttpReply reply;
    reply.status = answer.code;
    reply.body = answer.body();
    if (answer.retryAfter > 0) reply.headers.emplace_back("Retry-After", std::to_string(answer.retryAfter));
    return reply;
}

int CloudServer::bind(const std::string& address, int port) {
    return http_->bind(address, port);
}

bool CloudServer::run() {
    // The result is kept so that the log can be flushed once serving has ended.
    const bool served = http_->run();
    log_.flush();
    return served;
}

void CloudServer::stop() {
    http_->stop();
}

bool CloudServer::running() const {
    return http_->running();
}

std::string serviceUrl(const std::string& address, int port) {
    std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
    return "http://" + host + ":" + std::to_string(port);
}

}  // namespace cloud
