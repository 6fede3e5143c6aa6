/*
 * Holds a capped UTF-8 string together with its count of code points, which every change keeps in
 * step with the bytes. One decoder judges each character, and input is checked in full before a
 * byte is stored, so the text is always made of whole, printable characters. Erasing and wiping
 * write zeros over the bytes before shortening the string.
 */
#include "engine/scene/EditableText.h"

#include <algorithm>

namespace ke {

namespace {

constexpr std::size_t kMaxCodePointBytes = 4;

// The byte length of the UTF-8 character starting at `at`, or 0 when it is malformed or not
// printable (C0 and C1 controls, DEL, surrogates, beyond U+10FFFF, overlong forms).
std::size_t printableCharAt(const std::string& s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t size = 0;
    char32_t point = 0;
    if ((lead & 0xe0) == 0xc0) {
        size = 2;
        point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        size = 3;
        point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        size = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + size > s.size()) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        point = (point << 6) | (byte(at + i) & 0x3f);
    }
    // Indexed by byte length; C0 80 decodes to 0, below the 0x80 a two-byte form must reach, and
    // is refused as overlong.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[size] || point > 0x10ffff) return 0;
    if (point >= 0xd800 && point <= 0xdfff) return 0;
    if (point >= 0x80 && point < 0xa0) return 0;
    return size;
}

}  // namespace

EditableText::EditableText(std::size_t maxLength) : _maxLength(maxLength) {
    // Room for the longest possible text means appending never reallocates, which would leave an
    // old, unwiped buffer behind.
    _text.reserve(maxLength * kMaxCodePointBytes);
}

EditableText::~EditableText() {
    wipe();
}

std::size_t EditableText::printableLength(const std::string& utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        const std::size_t size = printableCharAt(utf8, at);
        if (size == 0) return std::string::npos;
        at += size;
    }
    return count;
}

bool EditableText::insert(const std::string& utf8) {
    if (printableLength(utf8) == std::string::npos) return false;
    const std::size_t before = _length;
    // The check above guarantees a nonzero size here, so the loop advances. With a cap of 5,
    // adding "defg" to "abc" leaves "abcde" and returns true; an empty piece or a full field
    // returns false.
    for (std::size_t at = 0; at < utf8.size() && _length < _maxLength; ++_length) {
        const std::size_t size = printableCharAt(utf8, at);
        _text.append(utf8, at, size);
        at += size;
    }
    return _length > before;
}

bool EditableText::eraseLast() {
    if (_text.empty()) return false;
    std::size_t start = _text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xc0) == 0x80) --start;
    // resize() alone would leave the removed bytes readable in the buffer.
    std::fill(_text.begin() + static_cast<std::ptrdiff_t>(start), _text.end(), '\0');
    _text.resize(start);
    --_length;
    return true;
}

void EditableText::assign(const std::string& utf8) {
    // The old text goes first, so input that insert() refuses leaves the field empty.
    wipe();
    insert(utf8);
}

void EditableText::wipe() {
    std::fill(_text.begin(), _text.end(), '\0');
    _text.clear();
    _length = 0;
}

}  // namespace ke
