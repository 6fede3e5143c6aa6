#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cloud {

// One JSON answer: {"code":200,"data":...} on success, {"code":N,"message":"..."} otherwise.
// The HTTP status is always the code.
struct ApiAnswer {
    int code = 200;
    nlohmann::json data;
    std::string message;
    std::int64_t retryAfter = 0;  // seconds, sent as Retry-After when above 0
    // The data {"value": text} of a query: kept as text, so a document is copied once, straight
    // into the body.
    std::optional<std::string> value;

    static ApiAnswer ok(nlohmann::json data = nullptr);
    // {"value": text}; the text must be valid UTF-8.
    static ApiAnswer okValue(std::string text);
    static ApiAnswer error(int code, std::string message);
    static ApiAnswer tooManyTries(std::int64_t seconds);

    std::string body() const;
};

}  // namespace cloud
