#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cloud {

// One JSON answer: {"code":200,"data":...} on success, {"code":N,"message":"..."} otherwise.
// The HTTP status is always the code.
struct ApiAnswer {
    int code = 200;
    nlohmann::json data;
    std::string message;

    static ApiAnswer ok(nlohmann::json data = nullptr);
    static ApiAnswer error(int code, std::string message);

    std::string body() const;
};

}  // namespace cloud
