/*
 * Draws an editable line of text from a rim, a box, a label and a caret, built once as child nodes
 * in initWithSize. The text lives in _text; the setters and the typing callbacks change it and
 * then call refresh, which works out the label, the colours and the caret again from the current
 * state. Focus is not stored here: refresh asks TextEntry which receiver has the keyboard.
 */
#include "engine/scene/TextField.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace ke {

namespace {

constexpr float kRim = 3;
constexpr float kPadding = 10;
constexpr float kCaretWidth = 2;
constexpr const char* kCut = "\u2026";

// Where the character after the one at `at` starts.
std::size_t nextChar(const std::string& s, std::size_t at) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are stepped over, so a cut never splits
    // a character: in the bytes c3 a9 61, the character after the one at 0 starts at 2.
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xc0) == 0x80) ++at;
    return at;
}

}  // namespace

TextField* TextField::create(const Size& size, std::size_t maxLength, const Style& style) {
    auto* field = new TextField(maxLength, style);
    return autoreleased(field, field->initWithSize(size));
}

TextField::~TextField() {
    // TextEntry knows its receiver by pointer, so it has to let go before this object's memory is
    // freed.
    TextEntry::release(this);
}

bool TextField::initWithSize(const Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _rim = LayerColor::create(Color4B(_style.rim), size.width, size.height);
    // With a rim of 3, a 200 by 40 field gets a 194 by 34 box; placed at (3, 3), it leaves the rim
    // showing on all four sides.
    LayerColor* box = LayerColor::create(_style.box, size.width - 2 * kRim, size.height - 2 * kRim);
    _label = Label::createWithSystemFont("", _style.font, _style.fontSize);
    _caret = LayerColor::create(Color4B(_style.text, 255), kCaretWidth, _style.fontSize);
    if (!_rim || !box || !_label || !_caret) return false;
    addChild(_rim, 0);
    box->setPosition(Vec2(kRim, kRim));
    addChild(box, 1);
    _label->setAnchorPoint(Vec2(0, 0.5f));
    _label->setPosition(Vec2(kPadding, size.height / 2));
    addChild(_label, 2);
    addChild(_caret, 3);
    refresh();
    return true;
}

void TextField::setMasked(bool masked) {
    _masked = masked;
    refresh();
}

void TextField::setPlaceholder(const std::string& text) {
    _placeholder = text;
    refresh();
}

void TextField::setText(const std::string& utf8) {
    _text.assign(utf8);
    refresh();
}

void TextField::wipe() {
    _text.wipe();
    refresh();
}

const std::string& TextField::getShownText() const {
    return _label->getString();
}

void TextField::setFocused(bool focused) {
    if (focused) {
        TextEntry::focus(this);
    } else {
        TextEntry::release(this);
    }
    // Comes after the call to TextEntry because refresh reads isFocused() for the rim's colour and
    // the caret.
    refresh();
}

void TextField::insertText(const std::string& utf8) {
    if (_text.insert(utf8)) refresh();
}

void TextField::eraseText() {
    if (_text.eraseLast()) refresh();
}

void TextField::submitText() {
    if (_onSubmit) _onSubmit();
}

void TextField::onExit() {
    TextEntry::release(this);
    Node::onExit();
}

// The text as the box shows it: never a password's own characters.
std::string TextField::shown() const {
    if (!_masked) return _text.text();
    std::string dots;
    for (std::size_t i = 0; i < _text.length(); ++i) dots += kMask;
    return dots;
}

void TextField::refresh() {
    if (!_label) return;
    const bool focused = isFocused();
    _rim->setColor(focused ? _style.focusedRim : _style.rim);
    if (_text.empty()) {
        _label->setString(_placeholder);
        _label->setColor(_style.placeholder);
        _caret->setPosition(Vec2(kPadding, (getContentSize().height - _style.fontSize) / 2));
    } else {
        // Too long for the box: the end, where the typing happens, stays in sight.
        const float room = getContentSize().width - 2 * kPadding - kCaretWidth;
        // Measured and cut as shown, so a masked text loses whole dots.
        const std::string text = shown();
        _label->setString(text);
        // Each pass drops one more leading character and measures again: "abcd" turns into "…bcd",
        // then "…cd". The last character stays even if it is wider than the room.
        for (std::size_t cut = nextChar(text, 0); _label->getContentSize().width > room && cut < text.size();
             cut = nextChar(text, cut))
            _label->setString(kCut + text.substr(cut));
        _label->setColor(_style.text);
        _caret->setPosition(Vec2(kPadding + _label->getContentSize().width,
                                 (getContentSize().height - _style.fontSize) / 2));
    }
    _caret->setVisible(focused);
}

}  // namespace ke
