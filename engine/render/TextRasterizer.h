#pragma once

#include <string>

#include "engine/render/Image.h"

namespace ke {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontPath;  // a TrueType file on disk
    int fontSize = 20;     // pixels of the design frame
    int boxWidth = 0;      // 0: as wide as the longest line; else lines wrap at this width
    int boxHeight = 0;     // 0: as tall as the lines; else the text is placed in the box
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Lays out and draws UTF-8 text with SDL_ttf: explicit line breaks, word wrapping at the box width
// (a word longer than the box is broken between characters), alignment inside the box. The result
// is white with coverage in alpha, so a label tints it with its colour. Fonts stay open per size.
class TextRasterizer {
  public:
    static Image render(const std::string& text, const TextStyle& style);
    // Closes every open font (and SDL_ttf); the next render opens them again.
    static void shutdown();
};

}  // namespace ke
