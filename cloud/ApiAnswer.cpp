#include "cloud/ApiAnswer.h"

namespace cloud {
namespace {

// The JSON string of valid UTF-8 text, written as nlohmann's dump writes it: quotes, backslashes
// and control characters escaped, every other byte as it is. Runs of plain bytes go in one append:
// a document's text was most of a query's processor time when it went through the serializer.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

}  // namespace

ApiAnswer ApiAnswer::okValue(std::string text) {
    ApiAnswer answer;
    answer.value = std::move(text);
    return answer;
}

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
    if (code == 200 && value) {
        std::string out;
        out.reserve(value->size() + value->size() / 8 + 40);
        out += R"({"code":200,"data":{"value":)";
        appendJsonString(out, *value);
        out += "}}";
        return out;
    }
    nlohmann::json j = {{"code", code}};
    if (code == 200) {
        j["data"] = data;
    } else {
        j["message"] = message;
    }
    return j.dump();
}

}  // namespace cloud
