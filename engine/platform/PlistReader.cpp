/*
 * Parses XML with pugixml, finds the element that holds the data and turns it into a tree of
 * values. Both public readers follow the same path: parse, step inside an optional plist element,
 * check the kind of the top element, then let a ValueReader descend. Dictionaries and arrays call
 * each other through readValue and share one depth count. Input of the wrong kind, broken XML or
 * too much nesting gives an empty container and a log line.
 */
#include "engine/platform/PlistReader.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace ke {

namespace {

// Reads values while counting how deep containers nest, so that a hostile file cannot exhaust the
// stack: past the limit the reading stops and the document counts as malformed.
class ValueReader {
  public:
    bool tooDeep() const { return _tooDeep; }

    // Walks from key to key and takes the sibling right after each as its value. A repeated key
    // keeps the last value.
    ValueMap readDict(const pugi::xml_node& dict) {
        ValueMap map;
        if (!enter()) return map;
        for (pugi::xml_node key = dict.child("key"); key && !_tooDeep; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            // A key with nothing after it, or with another key next, gets an empty value: in
            // <key>a</key><key>b</key><true/>, a is empty and b is true.
            if (!value || std::strcmp(value.name(), "key") == 0) {
                map[key.text().get()] = Value();
                continue;
            }
            map[key.text().get()] = readValue(value);
        }
        // Undoes the count of enter(), so that siblings are measured from the same depth; a
        // refused enter() has added nothing.
        --_depth;
        return map;
    }

    ValueVector readArray(const pugi::xml_node& array) {
        ValueVector vector;
        if (!enter()) return vector;
        for (pugi::xml_node item = array.first_child(); item && !_tooDeep; item = item.next_sibling()) {
            if (item.type() == pugi::node_element) vector.push_back(readValue(item));
        }
        --_depth;
        return vector;
    }

  private:
    // With a limit of 64, the 64th nested container raises _depth from 63 to 64 and the 65th is
    // refused. The flag is not cleared again, so every loop on the way out stops.
    bool enter() {
        if (_depth >= PlistReader::MAX_DEPTH) _tooDeep = true;
        if (_tooDeep) return false;
        ++_depth;
        return true;
    }

    Value readValue(const pugi::xml_node& node) {
        std::string_view name = node.name();
        if (name == "dict") return Value(readDict(node));
        if (name == "array") return Value(readArray(node));
        // Dates and data stay as the text in the file; nothing is decoded here.
        if (name == "string" || name == "date" || name == "data")
            return Value(std::string(node.text().get()));
        if (name == "integer") return readInteger(node.text().get());
        if (name == "real") return Value(std::strtod(node.text().get(), nullptr));
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        return Value();
    }

    static Value readInteger(const char* text) {
        long long number = std::strtoll(text, nullptr, 10);
        // A number outside the int range becomes a double instead of being cut off: 3000000000 is
        // above 2147483647 and is kept as 3000000000.0.
        if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
        return Value(static_cast<double>(number));
    }

    int _depth = 0;
    bool _tooDeep = false;
};

// The reader comes by reference and the container is read while the arguments are evaluated, so
// the flag is final here. A partly read container is dropped.
template <typename Container>
Container unlessTooDeep(const ValueReader& reader, Container read, const std::string& sourceName) {
    if (!reader.tooDeep()) return read;
    log("PlistReader: %s nests deeper than %d levels", sourceName.c_str(), PlistReader::MAX_DEPTH);
    return {};
}

pugi::xml_node topValue(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) return root;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    // An empty plist gives a null node, whose name is "", so callers take the path for a wrong
    // kind of document.
    return {};
}

bool parse(pugi::xml_document& document, const std::string& xml, const std::string& sourceName) {
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) log("PlistReader: %s is not valid XML: %s", sourceName.c_str(), result.description());
    return static_cast<bool>(result);
}

ValueMap readStringResources(const pugi::xml_node& resources) {
    ValueMap map;
    for (pugi::xml_node entry = resources.child("string"); entry; entry = entry.next_sibling("string")) {
        // An entry without a name lands under the empty key, and a repeated name keeps the last
        // text.
        map[entry.attribute("name").value()] = Value(std::string(entry.text().get()));
    }
    return map;
}

}  // namespace

ValueMap PlistReader::readMap(const std::string& xml, const std::string& sourceName) {
    // Owns the nodes that topValue returns, so it must live until the values are built.
    pugi::xml_document document;
    if (!parse(document, xml, sourceName)) return {};
    pugi::xml_node top = topValue(document);
    if (std::strcmp(top.name(), "dict") == 0) {
        ValueReader reader;
        return unlessTooDeep(reader, reader.readDict(top), sourceName);
    }
    if (std::strcmp(top.name(), "resources") == 0) return readStringResources(top);
    log("PlistReader: %s holds no dictionary", sourceName.c_str());
    return {};
}

ValueVector PlistReader::readVector(const std::string& xml, const std::string& sourceName) {
    pugi::xml_document document;
    if (!parse(document, xml, sourceName)) return {};
    pugi::xml_node top = topValue(document);
    if (std::strcmp(top.name(), "array") == 0) {
        ValueReader reader;
        return unlessTooDeep(reader, reader.readArray(top), sourceName);
    }
    log("PlistReader: %s holds no array", sourceName.c_str());
    return {};
}

}  // namespace ke
