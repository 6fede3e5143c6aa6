#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cloud {

// Names, game ids and keys: min to max characters of A-Z a-z 0-9 . _ -
bool isPlainName(std::string_view text, size_t min, size_t max);

// A uid as it appears in a query: a positive decimal without sign or leading zeros.
std::optional<std::int64_t> parseUid(std::string_view text);

// Characters, not bytes, of UTF-8 text (the JSON reader has already checked it is UTF-8).
size_t utf8Length(std::string_view text);

}  // namespace cloud
