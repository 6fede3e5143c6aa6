/*
 * Compares price and holdings for each object and payment, shows the outcome as marks and
 * remembers it for isEnough(). The constructor hangs four empty nodes under the screen, and from
 * then on only their children are removed and made again. Both build() and rebuildRow() empty a
 * row before buildRow() fills it, because buildRow() only adds.
 */
#include "game/screens/strengthen/StrengthenStatusRows.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/layout/VisibleRect.h"
#include "game/screens/strengthen/StrengthenGrades.h"

namespace {

constexpr const char* SHORTFALL_FONT = "font17.png";
constexpr int SHORTFALL_GLYPH_WIDTH = 17;
constexpr int SHORTFALL_GLYPH_HEIGHT = 26;
// The marker says "Need" on its left; the number stands on its right half.
constexpr float SHORTFALL_RIGHT_OF_WORD = 22;
constexpr float SHORTFALL_SCALE = 0.85f;

}  // namespace

StrengthenStatusRows::StrengthenStatusRows(ke::Node* screen) {
    for (auto& rows : m_rows) {
        for (ke::Node*& row : rows) {
            row = ke::Node::create();
            // With the row at the visible centre, the mark positions in the header are offsets
            // from that centre.
            row->setPosition(VisibleRect::center());
            screen->addChild(row, 1);
        }
    }
}

int StrengthenStatusRows::index(int object) {
    // Anything but the energy supply counts as the crystal, so the index is always 0 or 1.
    return object == StrengthenGrades::ENERGY ? 1 : 0;
}

void StrengthenStatusRows::build(const StrengthenGrades& grades, int grade) {
    clear(grades.object());
    buildRow(grades, grade, GOLD, SHORT_X);
    buildRow(grades, grade, CHIP, SHORT_X);
}

void StrengthenStatusRows::rebuildRow(const StrengthenGrades& grades, int grade, Row row) {
    // The other row keeps its marks and its remembered answer, so a change that affects both
    // payments needs a call for each.
    m_rows[index(grades.object())][row]->removeAllChildren();
    buildRow(grades, grade, row, SHORT_AFTER_GRANT_X);
}

void StrengthenStatusRows::clear(int object) {
    for (ke::Node* row : m_rows[index(object)]) row->removeAllChildren();
}

void StrengthenStatusRows::buildRow(const StrengthenGrades& grades, int grade, Row row, float shortX) {
    ke::Node* node = m_rows[index(grades.object())][row];
    const float y = row == GOLD ? GOLD_Y : CHIP_Y;
    // A reference into the table, so each path below stores its answer for isEnough() directly.
    bool& enough = m_enough[index(grades.object())][row];
    // At grade 20 the prices are not read at all, and isEnough() answers true although there is no
    // further step to pay for.
    if (grade >= StrengthenGrades::LAST_GRADE) {
        addMark(node, TOP_GRADE, MAX_X, y);
        enough = true;
        return;
    }
    const int price = row == GOLD ? grades.moneyPrice(grade) : grades.chipPrice(grade);
    const int owned = row == GOLD ? grades.ownedMoney() : grades.ownedChips();
    // Owning exactly the price is enough, so the shortfall shown below is at least 1.
    enough = owned >= price;
    if (enough) {
        addMark(node, ENOUGH, ENOUGH_X, y);
        return;
    }
    addMark(node, SHORT, shortX, y);
    ke::Label* shortfall =
        ke::Label::createWithCharMap(SHORTFALL_FONT, SHORTFALL_GLYPH_WIDTH, SHORTFALL_GLYPH_HEIGHT, '0');
    if (!shortfall) return;
    // With a price of 500 and 320 owned this shows 180. In a row made by build() it stands at x
    // 130 + 22 = 152, after a grant at 135 + 22 = 157.
    shortfall->setString(std::to_string(price - owned));
    shortfall->setPosition(shortX + SHORTFALL_RIGHT_OF_WORD, y);
    // The number has no picture name, so it gets a fixed one by which the state dump can list it
    // beside the cross.
    shortfall->setName(SHORTFALL);
    shortfall->setScale(SHORTFALL_SCALE);
    node->addChild(shortfall, 1);
}

void StrengthenStatusRows::addMark(ke::Node* row, const char* picture, float x, float y) {
    ke::Sprite* mark = ke::Sprite::create(picture);
    if (!mark) return;
    mark->setPosition(x, y);
    mark->setName(picture);
    row->addChild(mark, 1);
}
