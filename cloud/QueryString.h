#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cloud/HttpMessage.h"

namespace cloud {

// "a=1&b=x%20y" into its decoded pairs ("+" is a space); nothing when an escape is broken. A pair
// given twice with the same value counts once.
std::optional<QueryParams> parseQuery(std::string_view text);

// Percent-decoding of one part of a URL; nothing when an escape is broken.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

}  // namespace cloud
