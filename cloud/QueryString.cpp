/*
 * Splits a URL query into decoded name and value pairs, refusing the whole query if one escape is
 * broken. parseQuery cuts at the separators first and decodes each piece afterwards, so an escaped
 * "&" or "=" stays part of its text.
 */
#include "cloud/QueryString.h"

namespace cloud {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool contains(const QueryParams& params, const std::string& name, const std::string& value) {
    auto [first, last] = params.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second == value) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape cut short by the end of the text counts as broken, so "%4" fails. "%2B"
            // gives 2 * 16 + 11 = 43, a literal "+" that is not turned into a space.
            int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += plusIsSpace && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::optional<QueryParams> parseQuery(std::string_view text) {
    QueryParams params;
    while (!text.empty()) {
        size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        // Empty pieces are skipped, so "a=1&&b" gives a = "1" and b with an empty value.
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto name = percentDecode(pair.substr(0, eq), true);
        auto value =
            percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
        if (!name || !value) return std::nullopt;
        // Different values of one name are all kept: "a=1&a=2" gives two entries.
        if (!contains(params, *name, *value)) params.emplace(std::move(*name), std::move(*value));
    }
    return params;
}

}  // namespace cloud
