#pragma once

#include <string>

#include "engine/platform/Value.h"

namespace ke {

// Reads property-list XML (dict, array, string, integer, real, true, false, date, data) into values.
// The top-level dictionary may stand inside <plist> or alone; a plain string dictionary in the
// <resources><string name="key">text</string></resources> layout reads as a map of strings too.
class PlistReader {
  public:
    // Dictionaries and arrays nested deeper than this make the document malformed.
    static constexpr int MAX_DEPTH = 64;

    // `sourceName` only labels the log line of a malformed document, which reads as empty.
    static ValueMap readMap(const std::string& xml, const std::string& sourceName);
    static ValueVector readVector(const std::string& xml, const std::string& sourceName);
};

}  // namespace ke
