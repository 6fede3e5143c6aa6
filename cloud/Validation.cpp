/*
 * Stateless checks and measurements of text, none of which allocates.
 */
#include "cloud/Validation.h"

#include <charconv>

namespace cloud {

bool isPlainName(std::string_view text, size_t min, size_t max) {
    if (text.size() < min || text.size() > max) return false;
    for (char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::int64_t> parseUid(std::string_view text) {
    // Turns away "", "0", "007" and "-5" here, since from_chars would accept a minus sign and
    // leading zeros.
    if (text.empty() || text.front() < '1' || text.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but stops short of the end; a number beyond 64 bits sets ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 count once.
        if ((c & 0xc0) != 0x80) ++count;
    }
    return count;
}

}  // namespace cloud
