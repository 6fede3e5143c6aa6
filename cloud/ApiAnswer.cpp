#include "cloud/ApiAnswer.h"

#include <array>

namespace cloud {
namespace {

// How many bytes each byte takes in a JSON string beyond itself: quotes, backslashes and control
// characters are escaped as nlohmann's dump escapes them, every other byte is written as it is.
constexpr std::array<unsigned char, 256> kExtraBytes = [] {
    std::array<unsigned char, 256> extra{};
    for (int c = 0; c < 0x20; ++c) extra[c] = 5;  // \u00XX
    for (unsigned char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) extra[c] = 1;
    return extra;
}();

// The JSON string of valid UTF-8 text, measured first and then written into place: a document's
// text was most of a query's processor time when it went through the serializer.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    size_t size = text.size() + 2;
    for (char c : text) size += kExtraBytes[static_cast<unsigned char>(c)];
    const size_t start = out.size();
    out.resize(start + size);
    char* to = out.data() + start;
    *to++ = '"';
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (kExtraBytes[c] == 0) {
            *to++ = byte;
            continue;
        }
        *to++ = '\\';
        switch (c) {
            case '"': *to++ = '"'; break;
            case '\\': *to++ = '\\'; break;
            case '\b': *to++ = 'b'; break;
            case '\f': *to++ = 'f'; break;
            case '\n': *to++ = 'n'; break;
            case '\r': *to++ = 'r'; break;
            case '\t': *to++ = 't'; break;
            default:
                *to++ = 'u';
                *to++ = '0';
                *to++ = '0';
                *to++ = kHex[c >> 4];
                *to++ = kHex[c & 0xf];
        }
    }
    *to = '"';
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
