#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace cloud {

// One JSON answer: {"code":200,"data":...} on success, {"code":N,"message":"..."} otherwise.
// The HTTP status is always the code.
struct ApiAnswer {
    int code = 200;
    nlohmann::json data;
    std::string message;
    std::int64_t retryAfter = 0;  // seconds, sent as Retry-After when above 0

    static ApiAnswer ok(nlohmann::json data = nullptr);
    static ApiAnswer error(int code, std::string message);
    static ApiAnswer tooManyTries(std::int64_t seconds);

    std::string body() const;
};

}  // namespace cloud
