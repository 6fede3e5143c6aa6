#pragma once

#include <cstddef>
#include <string>

namespace ke {

// The text a field holds and the rules for typing into it: at most `maxLength` characters (UTF-8
// code points), only printable ones (no control characters, nothing that is not valid UTF-8),
// erased one character at a time from the end. Its storage is reserved up front and wiped before it
// is let go, so a password leaves no copy behind in memory this object owned.
class EditableText {
  public:
    explicit EditableText(std::size_t maxLength);
    ~EditableText();
    EditableText(const EditableText&) = delete;
    EditableText& operator=(const EditableText&) = delete;

    // Appends `utf8` character by character until the cap; a piece holding anything unprintable or
    // malformed is refused whole. Returns whether anything was added.
    bool insert(const std::string& utf8);
    // Removes the last character; false when there is none.
    bool eraseLast();
    // Replaces the text by the part of `utf8` that typing it would have kept.
    void assign(const std::string& utf8);
    // Overwrites the text before emptying it.
    void wipe();

    const std::string& text() const { return _text; }
    std::size_t length() const { return _length; }
    std::size_t maxLength() const { return _maxLength; }
    bool empty() const { return _length == 0; }

    // The number of code points in `utf8`, or npos when it is not printable valid UTF-8.
    static std::size_t printableLength(const std::string& utf8);

  private:
    std::size_t _maxLength;
    std::size_t _length = 0;
    std::string _text;
};

}  // namespace ke
