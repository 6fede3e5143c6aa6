#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cloud {

// OpenSSL's random source and digests, in the hex form the stores keep.
std::string randomHex(size_t bytes);
std::string sha256Hex(std::string_view text);
std::string toHex(const unsigned char* bytes, size_t size);
bool isLowerHex(std::string_view text, size_t length);

}  // namespace cloud
