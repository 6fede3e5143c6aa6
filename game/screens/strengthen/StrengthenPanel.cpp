/*
 * Builds one object's picture, texts and number labels once, then only rewrites the numbers. The
 * init method chooses the object first, adds the children that depend on it and ends with a
 * refresh at the saved grade; later calls of refresh() show another grade through the same labels.
 * A label that could not be made stays null and is skipped, so the rest of the panel still works.
 */
#include "game/screens/strengthen/StrengthenPanel.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/layout/VisibleRect.h"

namespace {

constexpr float GRADE_SCALE = 0.9f;
const ke::Vec2 PICTURE_AT(-80, 200);
const ke::Vec2 GRADE_AT(-60, 128);
const ke::Vec2 TEXT_AT(20, 50);
const ke::Vec2 MONEY_CAPTION_AT(-104, -126);
const ke::Vec2 MONEY_AT(-29, -126);
const ke::Vec2 CHIP_CAPTION_AT(-104, -188);
const ke::Vec2 CHIP_AT(-29, -188);
const ke::Vec2 LEFT_MIDDLE(0, 0.5f);

// Large numbers: grade and current values.
constexpr const char* TOP_FONT = "num_top.png";
// The glyph sizes in these groups are the cell sizes by which the label cuts its font picture, so
// they must change together with the picture.
constexpr int TOP_WIDTH = 18;
constexpr int TOP_HEIGHT = 28;
// Increases.
constexpr const char* INCREASE_FONT = "font3.png";
constexpr int INCREASE_WIDTH = 12;
constexpr int INCREASE_HEIGHT = 18;
// Prices.
constexpr const char* PRICE_FONT = "font4.png";
constexpr int PRICE_WIDTH = 17;
constexpr int PRICE_HEIGHT = 26;

}  // namespace

StrengthenPanel* StrengthenPanel::create(int object) {
    // The constructor sets the crystal only as a placeholder; initWithObject() puts the real
    // object in its place.
    auto* panel = new StrengthenPanel();
    return ke::autoreleased(panel, panel->initWithObject(object));
}

bool StrengthenPanel::initWithObject(int object) {
    if (!ke::Node::init()) return false;
    // Must come before the children are added, since the pictures, the number of value rows and
    // the chip caption depend on the object. A number other than 2 ends up as the crystal.
    m_grades = StrengthenGrades(object);
    setPosition(VisibleRect::center());
    addPicture();
    if (m_grades.isCrystal()) {
        addValueRow(0, {"white_hp.png", {50, 220}, {145, 220}, "green_hp.png", {-10, -17}, {30, -17}});
        addValueRow(1, {"white_atk.png", {50, 170}, {145, 170}, "green_atk.png", {120, -17}, {160, -17}});
    } else {
        // The energy supply fills only row 0, so the labels of row 1 stay null and refresh()
        // passes over them.
        addValueRow(0, {"white_size.png", {50, 190}, {145, 190}, "green_size.png", {-10, -17}, {20, -17}});
    }
    addPrices();
    // Comes last because it writes into the labels made above, which hold no numbers until then.
    refresh(m_grades.savedGrade());
    return true;
}

void StrengthenPanel::addPicture() {
    // The crystal as the battle shows it: the first frame of its explosion is a burst of light.
    addSprite(m_grades.isCrystal() ? "strengthen_object1.png" : "strengthen_object2.png", PICTURE_AT);
    m_grade = addNumber(TOP_FONT, TOP_WIDTH, TOP_HEIGHT, GRADE_AT);
    if (m_grade) m_grade->setScale(GRADE_SCALE);
    addSprite(m_grades.isCrystal() ? "introduction1.png" : "introduction2.png", TEXT_AT);
}

// `value` is the index refresh() later uses for both labels, so it must stay below MAX_VALUES and
// agree with valueAt(): 0 for hit points or energy, 1 for attack.
void StrengthenPanel::addValueRow(int value, const ValueRow& row) {
    addSprite(row.caption, row.captionAt);
    m_values[value] = addNumber(TOP_FONT, TOP_WIDTH, TOP_HEIGHT, row.valueAt);
    addSprite(row.increaseCaption, row.increaseCaptionAt);
    m_increases[value] = addNumber(INCREASE_FONT, INCREASE_WIDTH, INCREASE_HEIGHT, row.increaseAt);
    // Anchored at its left edge, the number grows to the right as it gains digits and keeps its
    // distance from the caption before it.
    if (m_increases[value]) m_increases[value]->setAnchorPoint(LEFT_MIDDLE);
}

void StrengthenPanel::addPrices() {
    addSprite("str_money.png", MONEY_CAPTION_AT);
    m_money = addNumber(PRICE_FONT, PRICE_WIDTH, PRICE_HEIGHT, MONEY_AT);
    addSprite(m_grades.isCrystal() ? "str_chip1.png" : "str_chip2.png", CHIP_CAPTION_AT);
    m_chip = addNumber(PRICE_FONT, PRICE_WIDTH, PRICE_HEIGHT, CHIP_AT);
}

ke::Node* StrengthenPanel::addSprite(const char* picture, const ke::Vec2& at) {
    ke::Sprite* sprite = ke::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    // The picture's file name becomes the node's name, so a child can be told apart by what it
    // shows.
    sprite->setName(picture);
    addChild(sprite, 1);
    return sprite;
}

ke::Label* StrengthenPanel::addNumber(const char* font, int glyphWidth, int glyphHeight, const ke::Vec2& at) {
    // '0' is the character of the first cell in the font picture; the digits after it follow in
    // character order.
    ke::Label* label = ke::Label::createWithCharMap(font, glyphWidth, glyphHeight, '0');
    if (!label) return nullptr;
    label->setPosition(at);
    addChild(label, 1);
    return label;
}

int StrengthenPanel::valueAt(int value, int grade) const {
    return value == 0 ? m_grades.mainValue(grade) : m_grades.attack(grade);
}

void StrengthenPanel::refresh(int grade) {
    if (m_grade) m_grade->setString(std::to_string(grade));
    for (int value = 0; value < MAX_VALUES; ++value) {
        if (m_values[value]) m_values[value]->setString(std::to_string(valueAt(value, grade)));
        // At the top grade this reads whatever the tables hold one grade further.
        if (m_increases[value])
            m_increases[value]->setString(std::to_string(valueAt(value, grade + 1) - valueAt(value, grade)));
    }
    if (m_money) m_money->setString(std::to_string(m_grades.moneyPrice(grade)));
    if (m_chip) m_chip->setString(std::to_string(m_grades.chipPrice(grade)));
}
