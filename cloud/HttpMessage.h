#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cloud {

using QueryParams = std::multimap<std::string, std::string>;

// One request as the handlers see it, read whole before they run.
struct HttpRequest {
    std::string method;
    std::string path;        // the target up to "?", not decoded
    QueryParams query;       // decoded; exact repeats folded into one
    bool queryValid = true;  // false when an escape in the query could not be decoded
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string client;  // the peer's address

    size_t headerCount(const std::string& lowerName) const { return headers.count(lowerName); }
    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace cloud
