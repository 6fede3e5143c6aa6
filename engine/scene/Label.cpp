/*
 * Shows text either as cells cut from a glyph image or as one texture rasterized from a font, the
 * kind being fixed by the init method used. Setters that affect layout store their value and lay
 * out again, which sets the content size and, for font text, makes a new texture. Drawing then
 * emits one quad per visible glyph for a character map, or a single quad for font text. Colour,
 * opacity and blending are applied at draw time, so changing them needs no new layout. The label
 * retains whichever texture it uses.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

namespace {

template <class Init>
Label* make(Init init) {
    auto* label = new Label();
    return autoreleased(label, init(label));
}

std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one line means empty text yields one empty line, and "a\n" yields two lines.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Game code names fonts by family ("Arial"); only a TrueType file we ship can be drawn with.
std::string fontPathFor(const std::string& font) {
    FileUtils* files = FileUtils::getInstance();
    // The suffix test is case-sensitive, so a name ending in ".TTF" gets the bundled font, as does
    // a file that does not exist.
    if ((endsWith(font, ".ttf") || endsWith(font, ".otf")) && files->isFileExist(font)) {
        return files->fullPathForFilename(font);
    }
    return files->fullPathForFilename(Label::kDefaultFont);
}

// Free space is negative when the text is larger than its box, and the result follows: -20 centred
// gives -10, so the text overhangs equally on both sides.
float alignedOffset(float free, TextHAlignment align) {
    if (align == TextHAlignment::Center) return free / 2;
    if (align == TextHAlignment::Right) return free;
    return 0;
}

// This offset is measured down from the top edge, which is why Bottom takes all the free space.
float alignedOffset(float free, TextVAlignment align) {
    if (align == TextVAlignment::Center) return free / 2;
    if (align == TextVAlignment::Bottom) return free;
    return 0;
}

}  // namespace

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    return make([&](Label* l) { return l->initWithCharMap(charMapFile, itemWidth, itemHeight, startChar); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make(
        [&](Label* l) { return l->initWithSystemFont(text, font, fontSize, dimensions, hAlign, vAlign); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label::~Label() {
    if (_charMap) _charMap->release();
    if (_rendered) _rendered->release();
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _isCharMap = true;
    // A picture packed into an atlas page is preferred; its rectangle is kept because the cells
    // then start somewhere inside a larger texture.
    if (SpriteFrame* packed = SpriteFrameCache::getInstance()->getPictureFrame(charMapFile)) {
        _charMap = packed->getTexture();
        _charMapRect = packed->getRect();
    } else {
        _charMap = TextureCache::getInstance()->addImage(charMapFile);
        if (_charMap) _charMapRect = Rect(Vec2::ZERO, _charMap->getContentSize());
    }
    if (_charMap) {
        _charMap->retain();
    } else {
        // Failure to load is only logged and init still succeeds: the label keeps its text and
        // size but draws nothing.
        ke::log("Label: cannot load character map %s", charMapFile.c_str());
    }
    // Negative cell sizes become 0, which keeps the measured text size from going negative and
    // makes drawCharMap() return early.
    _itemWidth = std::max(0, itemWidth);
    _itemHeight = std::max(0, itemHeight);
    _startChar = startChar;
    relayout();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _fontPath = fontPathFor(font);
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    // The text is set directly rather than through setString(), so everything is in place before
    // the single relayout() and the text is rasterized once.
    _text = text;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again is cheap, which matters for font text, where a relayout makes a
    // new texture.
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, _vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == _hAlign && vAlign == _vAlign) return;
    _hAlign = hAlign;
    _vAlign = vAlign;
    // Font text has its alignment baked into the texture and must be rendered again; a character
    // map reads the alignment when it draws.
    relayout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    relayout();
}

void Label::setSystemFontSize(float size) {
    // A character map has fixed cells, so a font size is ignored for it.
    if (_isCharMap || size == _fontSize) return;
    _fontSize = size;
    relayout();
}

void Label::relayout() {
    if (_isCharMap) {
        layoutCharMap();
    } else {
        renderSystemText();
    }
}

// Width is the longest line in bytes times the cell width, since each byte is one cell: "12\n345"
// with 10 by 16 cells measures 30 by 32. A positive box dimension replaces the measured one on its
// own axis.
void Label::layoutCharMap() {
    std::size_t longest = 0;
    const std::vector<std::string> lines = splitLines(_text);
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const float textWidth = static_cast<float>(longest) * _itemWidth;
    // splitLines() reports one line even for empty text, so the zero height has to be chosen here.
    const float textHeight = _text.empty() ? 0.0f : static_cast<float>(lines.size()) * _itemHeight;
    setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : textWidth,
                        _dimensions.height > 0 ? _dimensions.height : textHeight));
}

void Label::renderSystemText() {
    if (_rendered) {
        _rendered->release();
        // Cleared at once, so empty text or a failed render leaves no pointer to the released
        // texture.
        _rendered = nullptr;
    }
    TextStyle style;
    style.fontPath = _fontPath;
    // The rasterizer's style holds whole numbers, so sizes are rounded to the nearest: 23.5
    // becomes 24.
    style.fontSize = static_cast<int>(std::lround(_fontSize));
    style.boxWidth = static_cast<int>(std::lround(_dimensions.width));
    style.boxHeight = static_cast<int>(std::lround(_dimensions.height));
    style.hAlign = _hAlign;
    style.vAlign = _vAlign;
    if (!_text.empty()) {
        _rendered = Texture2D::createWithImage(TextRasterizer::render(_text, style));
        if (_rendered) _rendered->retain();
    }
    // With no texture the box alone sets the size, and negative dimensions count as 0.
    setContentSize(_rendered ? _rendered->getContentSize()
                             : Size(std::max(0.0f, _dimensions.width), std::max(0.0f, _dimensions.height)));
}

void Label::drawCharMap(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_charMap || _itemWidth <= 0 || _itemHeight <= 0) return;
    const TextureId id = _charMap->getRendererId(renderer);
    if (!id) return;
    // Whole cells only: a map 105 wide with cells of 10 has 10 columns. At least one column and
    // row are assumed, which also keeps the divisor below from being zero.
    const int columns = std::max(1, static_cast<int>(_charMapRect.size.width) / _itemWidth);
    const int rows = std::max(1, static_cast<int>(_charMapRect.size.height) / _itemHeight);
    TextureRegion region;
    region.width = static_cast<float>(_itemWidth);
    region.height = static_cast<float>(_itemHeight);
    // The full texture size goes here, not that of the map's rectangle, because the cell positions
    // below are offsets in the whole texture.
    region.textureWidth = static_cast<float>(_charMap->getPixelsWide());
    region.textureHeight = static_cast<float>(_charMap->getPixelsHigh());
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Size& box = getContentSize();
    const std::vector<std::string> lines = splitLines(_text);
    const float textHeight = static_cast<float>(lines.size()) * _itemHeight;
    // The y axis points up, so lines are placed from the top down. Text 32 high centred in a box
    // of 100 has an offset of 34, so its first line starts at 66 and its last ends at 34.
    float top = box.height - alignedOffset(box.height - textHeight, _vAlign);
    for (const std::string& line : lines) {
        const float lineWidth = static_cast<float>(line.size()) * _itemWidth;
        float x = alignedOffset(box.width - lineWidth, _hAlign);
        // Reading bytes as unsigned keeps those from 128 up positive, so they can select cells
        // too.
        for (unsigned char c : line) {
            const int cell = static_cast<int>(c) - _startChar;
            if (cell >= 0 && cell < columns * rows) {
                // With a start character of 48, '7' (55) is cell 7; in a map of 4 columns with 10
                // by 16 cells that is column 3, row 1, at offset (30, 16).
                region.x = _charMapRect.origin.x + static_cast<float>(cell % columns * _itemWidth);
                region.y = _charMapRect.origin.y + static_cast<float>(cell / columns * _itemHeight);
                RenderVertex corners[4];
                const Rect local(x, top - _itemHeight, static_cast<float>(_itemWidth),
                                 static_cast<float>(_itemHeight));
                makeTexturedQuad(corners, nodeToWorld, local, region, 0, 0, 1, 1, color);
                renderer.drawQuad(id, _blendFunc.toBlendMode(), corners);
            }
            // The advance is outside the test, so a character without a cell still takes up its
            // width and the rest of the line stays aligned.
            x += static_cast<float>(_itemWidth);
        }
        top -= static_cast<float>(_itemHeight);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_isCharMap) {
        drawCharMap(renderer, nodeToWorld);
        return;
    }
    // Empty text and a failed render both end here with nothing drawn.
    if (!_rendered) return;
    const TextureId id = _rendered->getRendererId(renderer);
    if (!id) return;
    TextureRegion region;
    // The region spans the whole texture in pixels, while the quad below takes its size from the
    // texture's content size, so the two may differ in scale.
    region.width = region.textureWidth = static_cast<float>(_rendered->getPixelsWide());
    region.height = region.textureHeight = static_cast<float>(_rendered->getPixelsHigh());
    RenderVertex corners[4];
    makeTexturedQuad(corners, nodeToWorld, Rect(Vec2::ZERO, _rendered->getContentSize()), region, 0, 0, 1, 1,
                     Color4B(getDisplayedColor(), getDisplayedOpacity()));
    renderer.drawQuad(id, _blendFunc.toBlendMode(), corners);
}

}  // namespace ke
