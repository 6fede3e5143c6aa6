/*
 * Builds one Counter per decimal place and feeds each its digit. The place index used as the
 * child's tag at creation is how showNumber finds the counter again, so the two loops must agree
 * on it. The rolling and the immediate setter share showNumber and differ only in which Counter
 * method it calls.
 */
#include "game/units/GoldCounterLayer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Label.h"
#include "game/units/Counter.h"

namespace {

constexpr int LARGEST_SHOWN = 999999;
constexpr float PLACE_WIDTH = 16.0f;
constexpr float FIRST_PLACE_X = -35.0f;

// The labels are pushed in the order 0 to 9, so a label's index is its digit. Each place calls
// this anew and gets its own ten labels.
ke::Vector<ke::Node*> digitLabels() {
    ke::Vector<ke::Node*> labels;
    for (int digit = 0; digit < 10; ++digit) {
        ke::Label* label = ke::Label::createWithCharMap("font11.png", 16, 22, '0');
        label->setString(std::to_string(digit));
        label->setAnchorPoint(ke::Vec2(0.5f, 0.5f));
        labels.pushBack(label);
    }
    return labels;
}

}  // namespace

GoldCounterLayer* GoldCounterLayer::create(int digits, int number) {
    GoldCounterLayer* layer = new GoldCounterLayer();
    return ke::autoreleased(layer, layer->initWithDigits(digits, number));
}

bool GoldCounterLayer::initWithDigits(int digits, int number) {
    if (!ke::Node::init() || digits < 1) return false;
    m_digits = digits;
    for (int place = 0; place < digits; ++place) {
        Counter* counter = Counter::create(digitLabels(), 0);
        if (!counter) return false;
        counter->setPosition(PLACE_WIDTH * static_cast<float>(place) + FIRST_PLACE_X, 0.0f);
        addChild(counter, 0, place);
    }
    first_setNumber(number, LARGEST_SHOWN);
    return true;
}

void GoldCounterLayer::setNumber(int number, int max) {
    showNumber(number, max, true);
}

void GoldCounterLayer::first_setNumber(int number, int max) {
    showNumber(number, max, false);
}

void GoldCounterLayer::showNumber(int number, int max, bool roll) {
    int shown = std::min(number, max);
    if (shown < 1) shown = 0;
    // Keeps the capped value, not the visible one: with four places, 12345 is stored whole while
    // the counters read 2345.
    m_number = shown;
    long long placeValue = 1;
    for (int place = m_digits - 1; place >= 0; --place) {
        // Places above the number's leading digit become 0: 305 on four places sets 5, 0, 3 and 0,
        // from right to left.
        const int digit = placeValue > shown ? 0 : static_cast<int>(shown / placeValue % 10);
        if (auto* counter = static_cast<Counter*>(getChildByTag(place))) {
            if (roll) {
                counter->setDigit(digit);
            } else {
                counter->first_setDigit(digit);
            }
        }
        // Growth stops at 10^10, the first power of ten above the int range, so a long row of
        // places cannot overflow placeValue.
        if (placeValue <= std::numeric_limits<int>::max()) placeValue *= 10;
    }
}
