/*
 * Turns a string into a white image whose alpha holds the glyph coverage. A render gets its font
 * from a process-wide cache, splits the text at line feeds, wraps each piece to the box width,
 * then draws the lines one by one and stamps them into the image at their aligned place. Wrapping
 * and alignment both rely on widths measured with the same font that draws. The cache is the only
 * state kept between renders, and it lives until shutdown closes it.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace ke {

namespace {

// Keyed by path and size, because an open font has one fixed size: the same file at 20 and at 32
// takes two entries. The map owns the fonts.
std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* fontFor(const TextStyle& style) {
    // SDL_ttf counts its starts, so it is started only when it is not running; that way the single
    // TTF_Quit in shutdown balances it.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ke::log("text: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    // Sizes of zero or below become 1, so they share one cache entry.
    auto key = std::make_pair(style.fontPath, std::max(1, style.fontSize));
    auto& fonts = openFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    // A failure is not stored, so the next render with this style tries the file again.
    if (!font) {
        ke::log("text: cannot open font %s: %s", key.first.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

// Gives 0 for empty text and also when SDL_ttf cannot measure it; callers then treat the text as
// fitting any box.
int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t codepointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Breaks a word that is wider than the box between characters.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
                   std::string& current) {
    for (std::size_t i = 0; i < word.size();) {
        // The length is cut to the bytes left, so a sequence truncated at the end of the word
        // stays inside the string.
        const std::size_t n = std::min(codepointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = current + word.substr(i, n);
        // A line takes at least one character even if that character alone is wider than the box,
        // so no empty line is pushed here. The last piece stays in current, where the next word
        // can join it.
        if (!current.empty() && widthOf(font, candidate) > maxWidth) {
            lines.push_back(current);
            current = word.substr(i, n);
        } else {
            current = std::move(candidate);
        }
        i += n;
    }
}

// Greedy wrapping: words gather in current until the next one would pass maxWidth. With room for
// five equal-width characters, "ab cd ef" gives "ab cd" and "ef". The space at a break is dropped.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    if (maxWidth <= 0 || widthOf(font, paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string current;
    std::size_t start = 0;
    // With <= a paragraph that ends in a space still yields its empty last word; start then
    // becomes size + 1 and the loop ends.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string joined = current.empty() ? word : current + " " + word;
        if (widthOf(font, joined) <= maxWidth) {
            current = joined;
        } else {
            if (!current.empty()) lines.push_back(current);
            current.clear();
            if (widthOf(font, word) <= maxWidth) {
                current = word;
            } else {
                breakLongWord(font, word, maxWidth, lines, current);
            }
        }
        start = end + 1;
    }
    lines.push_back(current);
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Every line feed ends a paragraph, and the piece after the last one counts too: "a\n\nb"
    // gives three lines, the middle one empty but still taking up height.
    while (true) {
        const std::size_t end = text.find('\n', start);
        wrapParagraph(font, text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                      maxWidth, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Adds a rendered line's coverage into the image (max of alphas, so overlapping lines stay crisp).
void stampLine(SDL_Surface* line, Image& image, int left, int top) {
    // RGBA32 means the bytes lie as r, g, b, a on any machine, so byte 3 of a pixel is its alpha.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const int ty = top + y;
        // Rows and columns outside the image are skipped, since text larger than its box can start
        // at a negative position.
        if (ty < 0 || ty >= image.height) continue;
        const auto* row =
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        for (int x = 0; x < argb->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= image.width) continue;
            std::uint8_t& alpha = image.pixels[(static_cast<std::size_t>(ty) * image.width + tx) * 4 + 3];
            alpha = std::max(alpha, row[x * 4 + 3]);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

Image TextRasterizer::render(const std::string& text, const TextStyle& style) {
    Image image;
    TTF_Font* font = fontFor(style);
    if (!font) return image;
    const std::vector<std::string> lines = layoutLines(font, text, style.boxWidth);
    const int lineSkip = TTF_FontLineSkip(font);
    int textWidth = 0;
    for (const std::string& line : lines) textWidth = std::max(textWidth, widthOf(font, line));
    const int textHeight = lineSkip * static_cast<int>(lines.size());
    image.width = style.boxWidth > 0 ? style.boxWidth : textWidth;
    image.height = style.boxHeight > 0 ? style.boxHeight : textHeight;
    if (image.empty()) return Image{};
    // Colour is white even where alpha is 0, because stampLine writes alpha alone.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;

    int top = 0;
    // Text taller than the box gets a negative top: 140 rows centred in 100 start at -20, losing
    // 20 rows at each end.
    if (style.vAlign == TextVAlignment::Center) top = (image.height - textHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = image.height - textHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        const int width = widthOf(font, line);
        int left = 0;
        if (style.hAlign == TextHAlignment::Center) left = (image.width - width) / 2;
        if (style.hAlign == TextHAlignment::Right) left = image.width - width;
        if (!line.empty()) {
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
                stampLine(rendered, image, left, top);
                SDL_FreeSurface(rendered);
            }
        }
        top += lineSkip;
    }
    return image;
}

void TextRasterizer::shutdown() {
    // Fonts are closed before SDL_ttf quits, and the map is emptied so that no later render finds
    // a closed font.
    for (auto& [key, font] : openFonts()) TTF_CloseFont(font);
    openFonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace ke
