#include "cloud/CloudServer.h"

#include <sys/socket.h>

#include <exception>
#include <optional>

namespace cloud {
namespace {

std::optional<std::string> bearerToken(const httplib::Request& req) {
    if (req.get_header_value_count("Authorization") != 1) return std::nullopt;
    const std::string header = req.get_header_value("Authorization");
    const std::string scheme = "bearer ";
    if (header.size() <= scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i) {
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
        case 405:
            return "method not allowed";
        case 413:
            return "the body is larger than 1 MiB";
        case 414:
            return "the address is too long";
        default:
            return status >= 500 ? "the service failed" : "request refused";
    }
}

}  // namespace

CloudServer::CloudServer(Store& store, const CloudOptions& options, std::ostream& log, Clock clock)
    : accounts_(store, options.pbkdf2Iterations, options.tokenDays, clock), kv_(store, clock), log_(log) {
    http_.set_payload_max_length(kMaxBody);
    http_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        log_.started();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_.finished(req.method, req.path, res.status);
    });
    // Answers httplib makes itself (no route, body too large, unreadable request) get the same
    // JSON shape as ours; ours already carry a body and are left alone.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content(ApiAnswer::error(res.status, reasonFor(res.status)).body(), "application/json");
        }
    });
    http_.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                log_.note(std::string("request failed: ") + e.what());
            } catch (...) {
                log_.note("request failed");
            }
            send(res, ApiAnswer::error(500, reasonFor(500)));
        });
    addRoutes();
}

void CloudServer::addRoutes() {
    http_.Post("/api/account/register", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, accounts_.registerAccount(req.body));
    });
    http_.Post("/api/account/login", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, accounts_.login(req.body));
    });
    http_.Post("/api/account/logout", [this](const httplib::Request& req, httplib::Response& res) {
        auto token = bearerToken(req);
        send(res, token ? accounts_.logout(*token) : ApiAnswer::error(401, reasonFor(401)));
    });
    http_.Post("/api/player/kv/update", [this](const httplib::Request& req, httplib::Response& res) {
        withCaller(req, res, [&](std::int64_t uid) { return kv_.update(req.params, uid, req.body); });
    });
    http_.Get("/api/player/kv/query", [this](const httplib::Request& req, httplib::Response& res) {
        withCaller(req, res, [&](std::int64_t uid) { return kv_.query(req.params, uid); });
    });
}

template <class Call>
void CloudServer::withCaller(const httplib::Request& req, httplib::Response& res, Call&& call) {
    auto token = bearerToken(req);
    auto uid = token ? accounts_.owner(*token) : std::nullopt;
    send(res, uid ? call(*uid) : ApiAnswer::error(401, reasonFor(401)));
}

void CloudServer::send(httplib::Response& res, const ApiAnswer& answer) const {
    res.status = answer.code;
    res.set_content(answer.body(), "application/json");
}

int CloudServer::bind(const std::string& address, int port) {
    int bound = port == 0 ? http_.bind_to_any_port(address) : (http_.bind_to_port(address, port) ? port : -1);
    if (bound > 0) http_.widenBacklog();
    return bound;
}

void CloudServer::Http::widenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

bool CloudServer::run() {
    return http_.listen_after_bind();
}

void CloudServer::stop() {
    http_.stop();
}

bool CloudServer::running() const {
    return http_.is_running();
}

std::string serviceUrl(const std::string& address, int port) {
    std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
    return "http://" + host + ":" + std::to_string(port);
}

}  // namespace cloud
