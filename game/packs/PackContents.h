#pragma once

#include <string>

#include <utility>

#include "engine/base/Color.h"
#include "engine/platform/Value.h"

namespace ke {
class Node;
}
struct PackKind;

// Draws what a pack offers into its content layer, around the panel's centre: the title, the
// contents with their counts, the texts from the strings dictionary and the extra pictures.
class PackContents {
  public:
    static constexpr int COUNT_GLYPH_WIDTH = 27;
    static constexpr int COUNT_GLYPH_HEIGHT = 41;

    PackContents(ke::Node* layer, ke::ValueMap strings) : m_layer(layer), m_strings(std::move(strings)) {}

    void build(const PackKind& kind);

    void create_package_content(const PackKind& kind);
    // One entry: the picture, the times sign and the count.
    void create_content_png(const std::string& picture, int count, float y);
    // Two entries on one row.
    void create_content_png(const std::string& picture1, int count1, const std::string& picture2, int count2,
                            float y, float x1, float x2);

    // The text under `key`, "" when the dictionary lacks it.
    std::string text(const std::string& key) const;

  private:
    void addEntry(const std::string& picture, int count, float x, float y, float pictureScale,
                  float signScale, float countScale);
    void addText(const std::string& key, float y, const ke::Color3B& colour);

    ke::Node* m_layer;
    ke::ValueMap m_strings;
};
