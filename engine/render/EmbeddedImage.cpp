/*
 * Turns inline base64 text into file bytes: the text is decoded, then inflated if its first two
 * bytes look like a gzip or zlib header. Failure in either step gives an empty vector.
 */
#include "engine/render/EmbeddedImage.h"

#include <zlib.h>

#include <array>

namespace ke {

namespace {

// Accepts both the standard and the URL-safe alphabet; -1 marks a character outside them.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isWhitespace(unsigned char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A compressed stream may not unpack to more than the largest picture could take, however small it is.
constexpr std::size_t MAX_INFLATED = 64u << 20;

// The zlib bytes 78 9c, for example, pass: the low four bits of 78 are 8, and 0x789c is 30876, or
// 31 × 996.
bool looksCompressed(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2) return false;
    if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true;  // gzip
    // zlib: deflate method, and the header checksum holds.
    return (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

}  // namespace

std::vector<std::uint8_t> decodeBase64(const std::string& text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : text) {
        if (isWhitespace(c)) continue;
        if (c == '=') break;
        const int value = base64Value(c);
        // One foreign character voids the whole text, not just the bytes after it.
        if (value < 0) return {};
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        // Each character adds six bits, and a byte leaves once eight are there: after two
        // characters 12 bits are held, one byte goes out and 4 stay. Fewer than eight left at the
        // end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

std::vector<std::uint8_t> inflateIfCompressed(const std::vector<std::uint8_t>& bytes) {
    if (!looksCompressed(bytes)) return bytes;
    z_stream stream{};
    // 32 added to the window bits lets zlib recognise gzip and zlib headers alike.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // A stream cut short ends here as well: with no input left, inflate reports Z_BUF_ERROR,
        // and the partial output is not returned.
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (out.size() > MAX_INFLATED) break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> decodeEmbeddedImage(const std::string& base64) {
    const std::vector<std::uint8_t> raw = decodeBase64(base64);
    if (raw.empty()) return {};
    return inflateIfCompressed(raw);
}

}  // namespace ke
