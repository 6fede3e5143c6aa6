#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ke {

// The file bytes of a picture that a data file carries inline, as particle designers write it:
// base64 text of the image file, usually gzip- or zlib-compressed. Empty when the text is not
// valid base64 or the compressed stream is broken.
std::vector<std::uint8_t> decodeEmbeddedImage(const std::string& base64);

std::vector<std::uint8_t> decodeBase64(const std::string& text);
// gzip or zlib streams are inflated; anything else comes back as it is.
std::vector<std::uint8_t> inflateIfCompressed(const std::vector<std::uint8_t>& bytes);

}  // namespace ke
