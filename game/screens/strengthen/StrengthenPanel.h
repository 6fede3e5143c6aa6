#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/screens/strengthen/StrengthenGrades.h"

namespace ke {
class Label;
}

// Everything the strengthen screen shows about one object besides its payment marks: its picture,
// grade, text, current values, what the next grade adds and the two prices of the next grade. It
// stands at the visible centre; its children are placed by their offsets from it.
class StrengthenPanel : public ke::Node {
  public:
    // The crystal has hit points and attack, the energy supply only its energy.
    static constexpr int MAX_VALUES = 2;

    static StrengthenPanel* create(int object);
    bool initWithObject(int object);

    // Shows the object at `grade`.
    void refresh(int grade);

    int getObject() const { return m_grades.object(); }
    ke::Label* getGradeLabel() const { return m_grade; }
    // The current value and its increase, 0 = hit points or energy, 1 = attack; null where the
    // object has no such value.
    ke::Label* getValueLabel(int value) const {
        return value >= 0 && value < MAX_VALUES ? m_values[value] : nullptr;
    }
    ke::Label* getIncreaseLabel(int value) const {
        return value >= 0 && value < MAX_VALUES ? m_increases[value] : nullptr;
    }
    ke::Label* getMoneyLabel() const { return m_money; }
    ke::Label* getChipLabel() const { return m_chip; }

  private:
    StrengthenPanel() : m_grades(StrengthenGrades::CRYSTAL) {}

    // One value row: its caption and current value, and the caption and number of its increase.
    struct ValueRow {
        const char* caption;
        ke::Vec2 captionAt;
        ke::Vec2 valueAt;
        const char* increaseCaption;
        ke::Vec2 increaseCaptionAt;
        ke::Vec2 increaseAt;
    };

    void addPicture();
    void addValueRow(int value, const ValueRow& row);
    void addPrices();
    ke::Node* addSprite(const char* picture, const ke::Vec2& at);
    ke::Label* addNumber(const char* font, int glyphWidth, int glyphHeight, const ke::Vec2& at);
    int valueAt(int value, int grade) const;

    StrengthenGrades m_grades;
    ke::Label* m_grade = nullptr;
    ke::Label* m_values[MAX_VALUES] = {};
    ke::Label* m_increases[MAX_VALUES] = {};
    ke::Label* m_money = nullptr;
    ke::Label* m_chip = nullptr;
};
