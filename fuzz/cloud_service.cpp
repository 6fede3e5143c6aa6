// The cloud service's requests through its real routes, on a scratch SQLite store, over loopback.
// An input is "METHOD TARGET\n" then the body; a target starting with "!" is sent with the token of
// a logged-in player.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>

#include "cloud/CloudOptions.h"
#include "cloud/CloudServer.h"
#include "cloud/StoreFactory.h"
#include "fuzz/support/FuzzScratch.h"

namespace {

struct Service {
    std::unique_ptr<cloud::Store> store;
    std::ostringstream log;
    std::unique_ptr<cloud::CloudServer> server;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::string token;
};

Service* s_service = nullptr;
const char* const ACCOUNT = R"({"name":"fuzzer","password":"fuzz password"})";

// A fresh token for the fuzzer's player; an input that logged out must not end the others' access.
void logIn() {
    auto login = s_service->client->Post("/api/account/login", ACCOUNT, "application/json");
    if (!login) return;
    const auto at = login->body.find("\"token\":\"");
    if (at != std::string::npos)
        s_service->token = login->body.substr(at + 9, login->body.find('"', at + 9) - at - 9);
}

void start() {
    s_service = new Service();
    Service& s = *s_service;
    s.store = cloud::openStore("sqlite:" + fuzz::scratch().path("cloud.db"));
    cloud::CloudOptions options;
    options.pbkdf2Iterations = 1;
    s.server = std::make_unique<cloud::CloudServer>(*s.store, options, s.log);
    const int port = s.server->bind("127.0.0.1", 0);
    if (port <= 0) std::abort();
    s.thread = std::thread([] { s_service->server->run(); });
    s.client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // A connection per request: on a kept-alive one every answer waits out a delayed acknowledgement.
    s.client->set_tcp_nodelay(true);
    s.client->set_read_timeout(10);
    s.client->Post("/api/account/register", ACCOUNT, "application/json");
    logIn();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t space = input.find(' ');
    const std::size_t newline = input.find('\n');
    if (space == std::string::npos || newline == std::string::npos || space > newline) return 0;
    const std::string method = input.substr(0, space);
    std::string target = input.substr(space + 1, newline - space - 1);
    const std::string body = input.substr(newline + 1);
    httplib::Headers headers;
    if (!target.empty() && target[0] == '!') {
        target.erase(0, 1);
        headers.emplace("Authorization", "Bearer " + s_service->token);
    }
    // The client refuses targets that are not a path; the server is what is under test.
    if (target.empty() || target[0] != '/' || target.find_first_of(" \r\n") != std::string::npos) return 0;
    httplib::Client& client = *s_service->client;
    if (method == "GET") {
        client.Get(target, headers);
    } else if (method == "POST") {
        client.Post(target, headers, body, "application/json; charset=utf-8");
    } else if (method == "DELETE") {
        client.Delete(target, headers, body, "application/json");
    }
    if (target.find("logout") != std::string::npos) logIn();
    return 0;
}
