#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace ke {

// Text of one of two kinds:
// - character map: one image of glyph cells of a fixed size, in rows, the first cell showing
//   `startChar`; each character of the text is the cell (char - startChar), others leave a gap;
// - system font: TrueType text drawn with the bundled font, wrapped and aligned in a box.
// The content size is the text's size, or the box when dimensions are set. Colour tints the glyphs.
class Label : public Node {
  public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startChar);
    // `font` is a TrueType file under the resources when it names one, else the bundled font.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    ~Label() override;

    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const { return static_cast<int>(_text.size()); }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    // 0 × 0: as large as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    bool isCharMap() const { return _isCharMap; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void relayout();
    void layoutCharMap();
    void renderSystemText();
    void drawCharMap(Renderer& renderer, const AffineTransform& nodeToWorld);

    std::string _text;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;
    Size _dimensions;
    BlendFunc _blendFunc;

    // Character map.
    bool _isCharMap = false;
    Texture2D* _charMap = nullptr;
    // Where the character map lies in its texture (all of it, unless packed into a page).
    Rect _charMapRect;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;

    // System font.
    std::string _fontPath;
    float _fontSize = 0;
    Texture2D* _rendered = nullptr;
};

}  // namespace ke
