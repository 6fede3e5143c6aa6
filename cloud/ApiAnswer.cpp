#include "cloud/ApiAnswer.h"

namespace cloud {

ApiAnswer ApiAnswer::ok(nlohmann::json data) {
    ApiAnswer answer;
    answer.data = std::move(data);
    return answer;
}

ApiAnswer ApiAnswer::error(int code, std::string message) {
    ApiAnswer answer;
    answer.code = code;
    answer.message = std::move(message);
    return answer;
}

ApiAnswer ApiAnswer::tooManyTries(std::int64_t seconds) {
    ApiAnswer answer = error(429, "too many failed logins; try again later");
    answer.retryAfter = seconds;
    return answer;
}

std::string ApiAnswer::body() const {
    nlohmann::json j = {{"code", code}};
    if (code == 200) {
        j["data"] = data;
    } else {
        j["message"] = message;
    }
    return j.dump();
}

}  // namespace cloud
