#include "cloud/ApiAnswer.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// Whether any of the 8 bytes must be escaped: a quote, a backslash or a control character.
bool needsEscape(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const std::uint64_t below20 = (bytes - 0x20 * kOnes) & ~bytes & kHigh;
    return (below20 | hasZero(bytes ^ ('"' * kOnes)) | hasZero(bytes ^ ('\\' * kOnes))) != 0;
}

// The JSON string of valid UTF-8 text, written into room for the worst case and cut to size: a
// document's text was most of a query's processor time when it went through the serializer. Eight
// bytes at a time go across whole while none of them needs an escape.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const size_t start = out.size();
    out.resize(start + text.size() * 6 + 2);
    char* to = out.data() + start;
    *to++ = '"';
    const char* from = text.data();
    const char* end = from + text.size();
    while (from < end) {
        if (end - from >= 8) {
            std::uint64_t block;
            std::memcpy(&block, from, 8);
            if (!needsEscape(block)) {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(*from++);
        if (kExtraBytes[c] == 0) {
            *to++ = static_cast<char>(c);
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
    *to++ = '"';
    out.resize(static_cast<size_t>(to - out.data()));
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
