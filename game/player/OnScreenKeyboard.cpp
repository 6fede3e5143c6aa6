/*
 * Builds a five-row grid of keys and turns a tap or a remote's OK into calls on ke::TextEntry.
 * init lays the keys out through addKey; from then on a key is known by its index in m_keys, which
 * the highlight, the tap callbacks and move share. Taps and OK both end in press, so the highlight
 * follows a tap too. Shift changes no stored caption: captionOf works out the shown one from
 * m_shifted, and lookups, labels and typed characters go through it.
 */
#include "game/player/OnScreenKeyboard.h"

#include <cctype>
#include <cmath>

#include "engine/platform/TextEntry.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/host/PersonalAudioEngine.h"
#include "game/navigation/KeyCodes.h"

namespace {

constexpr int ROWS = 5;
constexpr float COLUMNS = 10;
constexpr float UNIT = 44;  // one key's width with its gap
constexpr float GAP = 4;
constexpr float ROW_STEP = 50;
constexpr float KEY_HEIGHT = 44;
constexpr float MARGIN = 10;
const ke::Color4B BACKGROUND(120, 78, 40, 255);
const ke::Color3B KEY_COLOUR(250, 236, 206);
const ke::Color3B FOCUSED_COLOUR(255, 200, 70);
const ke::Color4B PRESSED_COLOUR(220, 190, 140, 255);
const ke::Color3B TEXT_BROWN(96, 62, 34);

}  // namespace

OnScreenKeyboard* OnScreenKeyboard::create() {
    auto* keyboard = new OnScreenKeyboard();
    return ke::autoreleased(keyboard, keyboard->init());
}

ke::Size OnScreenKeyboard::size() {
    // The last column's gap and the last row's spare step are taken off so that the margins come
    // out equal: 10 * 44 + 20 - 4 = 456 wide, 5 * 50 + 20 - 6 = 264 high.
    return ke::Size(COLUMNS * UNIT + 2 * MARGIN - GAP, ROWS * ROW_STEP + 2 * MARGIN - (ROW_STEP - KEY_HEIGHT));
}

bool OnScreenKeyboard::init() {
    if (!ke::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setContentSize(size());
    if (auto* back = ke::LayerColor::create(BACKGROUND, size().width, size().height)) addChild(back, 0);
    addRow(0, "1234567890");
    addRow(1, "qwertyuiop");
    addRow(2, "asdfghjkl-");
    addRow(3, "zxcvbnm._@");
    // The bottom row's widths, 2 + 3 + 2.5 + 2.5, add up to the same ten units as the rows above.
    addKey({Kind::Shift, SHIFT, 4, 0, 2});
    addKey({Kind::Space, SPACE, 4, 2, 3});
    addKey({Kind::Erase, ERASE, 4, 5, 2.5f});
    addKey({Kind::Done, DONE, 4, 7.5f, 2.5f});
    highlight(0);
    return true;
}

void OnScreenKeyboard::addRow(int row, const std::string& characters) {
    for (std::size_t i = 0; i < characters.size(); ++i)
        addKey({Kind::Character, std::string(1, characters[i]), row, static_cast<float>(i), 1});
}

void OnScreenKeyboard::addKey(Key key) {
    const float width = key.units * UNIT - GAP;
    auto makeFace = [&](const ke::Color4B& colour) -> ke::LayerColor* {
        ke::LayerColor* face = ke::LayerColor::create(colour, width, KEY_HEIGHT);
        ke::Label* label = ke::Label::createWithSystemFont(key.caption, "Arial", key.units > 1 ? 22 : 24);
        if (!face || !label) return face;
        label->setColor(TEXT_BROWN);
        // relabel finds the label again by this name, on both faces.
        label->setName("caption");
        label->setPosition(ke::Vec2(width / 2, KEY_HEIGHT / 2));
        face->addChild(label);
        return face;
    };
    key.face = makeFace(ke::Color4B(KEY_COLOUR));
    ke::LayerColor* pressed = makeFace(PRESSED_COLOUR);
    // The callback keeps an index, not a pointer, because m_keys moves its elements as it grows.
    // The early return below adds no key, so the next one takes the same index.
    const std::size_t index = m_keys.size();
    auto* item = ke::MenuItemSprite::create(key.face, pressed, [this, index](ke::Ref*) { press(index); });
    if (!item) return;
    ke::Menu* menu = ke::Menu::create();
    // Places the key's centre, with rows counted down from the top: the first key of row 0 sits at
    // x 10 + 20 = 30, y 264 - 10 - 22 = 232.
    menu->setPosition(ke::Vec2(MARGIN + key.left * UNIT + width / 2,
                               size().height - MARGIN - KEY_HEIGHT / 2 - static_cast<float>(key.row) * ROW_STEP));
    menu->addChild(item);
    addChild(menu, 1);
    key.item = item;
    m_keys.push_back(std::move(key));
}

std::string OnScreenKeyboard::captionOf(const Key& key) const {
    if (key.kind != Kind::Character || !m_shifted) return key.caption;
    std::string shifted = key.caption;
    // toupper needs a value in the range of unsigned char; it leaves the digits and symbols as
    // they are.
    for (char& c : shifted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shifted;
}

void OnScreenKeyboard::relabel() {
    for (const Key& key : m_keys) {
        auto* item = dynamic_cast<ke::MenuItemSprite*>(key.item);
        for (ke::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
            if (auto* label = image ? dynamic_cast<ke::Label*>(image->getChildByName("caption")) : nullptr)
                label->setString(captionOf(key));
        }
    }
}

void OnScreenKeyboard::press(std::size_t index) {
    if (index >= m_keys.size()) return;
    highlight(index);
    PersonalAudioEngine::sharedEngine()->playMusic(MUSIC_BUTTON);
    const Key& key = m_keys[index];
    switch (key.kind) {
        case Kind::Character:
            ke::TextEntry::insert(captionOf(key));
            break;
        case Kind::Space:
            ke::TextEntry::insert(" ");
            break;
        case Kind::Shift:
            // Stays on until Shift is pressed again; typing a letter does not clear it.
            m_shifted = !m_shifted;
            relabel();
            break;
        case Kind::Erase:
            ke::TextEntry::erase();
            break;
        case Kind::Done:
            ke::TextEntry::submit();
            break;
    }
}

void OnScreenKeyboard::pressFocused() {
    press(m_focused);
}

std::string OnScreenKeyboard::getFocusedKey() const {
    return m_keys.empty() ? "" : captionOf(m_keys[m_focused]);
}

bool OnScreenKeyboard::focusKey(const std::string& caption) {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // Compares the caption as shown now: while shifted, "a" finds nothing and "A" does.
        if (captionOf(m_keys[i]) == caption) {
            highlight(i);
            return true;
        }
    }
    return false;
}

ke::Node* OnScreenKeyboard::getKey(const std::string& caption) const {
    for (const Key& key : m_keys)
        if (captionOf(key) == caption) return key.item;
    return nullptr;
}

void OnScreenKeyboard::highlight(std::size_t index) {
    // The old key is reset first, so highlighting the focused key again still leaves it coloured.
    // The index must be that of an existing key.
    if (m_focused < m_keys.size() && m_keys[m_focused].face) m_keys[m_focused].face->setColor(KEY_COLOUR);
    m_focused = index;
    if (m_keys[m_focused].face) m_keys[m_focused].face->setColor(FOCUSED_COLOUR);
}

// Along a row to the next key; into the next row, to the key nearest below or above the middle of
// this one.
bool OnScreenKeyboard::move(int rows, int columns) {
    const Key& from = m_keys[m_focused];
    const int row = from.row + rows;
    if (row < 0 || row >= ROWS) return false;
    const float middle = from.left + from.units / 2;
    // m_focused doubles as "nothing found yet": the focused key is no candidate itself, being in
    // another row or not ahead of itself.
    std::size_t best = m_focused;
    float bestDistance = 0;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const Key& key = m_keys[i];
        if (key.row != row) continue;
        float distance = 0;
        if (columns != 0) {
            // The next key in that direction: the nearest one starting past this one's edge.
            const bool ahead = columns > 0 ? key.left >= from.left + from.units : key.left + key.units <= from.left;
            if (!ahead) continue;
            distance = std::fabs(key.left - from.left);
        } else {
            // Up from Space, whose middle is 2 + 1.5 = 3.5, lands on "v", whose middle is 3.5 as
            // well.
            distance = std::fabs(key.left + key.units / 2 - middle);
        }
        // A tie keeps the earlier key: up from Shift, middle 1, "z" and "x" are both 0.5 away and
        // "z" wins.
        if (best == m_focused || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best == m_focused) return false;
    highlight(best);
    return true;
}

bool OnScreenKeyboard::onKeyReleased(int keyCode) {
    if (KeyCodes::isOk(keyCode)) {
        pressFocused();
        return true;
    }
    const int rows = KeyCodes::isUp(keyCode) ? -1 : KeyCodes::isDown(keyCode) ? 1 : 0;
    const int columns = KeyCodes::isLeft(keyCode) ? -1 : KeyCodes::isRight(keyCode) ? 1 : 0;
    if (rows == 0 && columns == 0) return false;
    // The result is dropped: an arrow at the edge moves nothing but still counts as handled.
    move(rows, columns);
    return true;
}
