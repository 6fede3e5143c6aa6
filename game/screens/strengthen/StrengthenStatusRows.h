#pragma once

namespace ke {
class Node;
}

class StrengthenGrades;

// The "can I pay it?" marks beside the two prices of the shown object: a tick, or a cross with the
// missing amount, or the top-grade mark in both rows. Each object and row keeps its marks in a
// node of its own, so one row can be rebuilt without touching the other, and remembers whether
// the player could pay.
class StrengthenStatusRows {
  public:
    enum Row { GOLD = 0, CHIP = 1 };

    static constexpr float GOLD_Y = -126;
    static constexpr float CHIP_Y = -192;
    static constexpr float ENOUGH_X = 120;
    static constexpr float SHORT_X = 130;
    // Where a gift pack's grant puts the cross when the row is still short after it.
    static constexpr float SHORT_AFTER_GRANT_X = 135;
    static constexpr float MAX_X = 120;

    static constexpr const char* ENOUGH = "str_true.png";
    static constexpr const char* SHORT = "str_false.png";
    static constexpr const char* TOP_GRADE = "str_max.png";
    static constexpr const char* SHORTFALL = "shortfall";

    // The rows hang under `screen` at the visible centre; the screen keeps them.
    explicit StrengthenStatusRows(ke::Node* screen);

    // Both rows of the object at `grade`, after removing what they showed.
    void build(const StrengthenGrades& grades, int grade);
    // One row again, after a gift pack changed what the player owns.
    void rebuildRow(const StrengthenGrades& grades, int grade, Row row);
    void clear(int object);

    bool isEnough(int object, Row row) const { return m_enough[index(object)][row]; }
    // The node that holds the row's marks.
    ke::Node* rowNode(int object, Row row) const { return m_rows[index(object)][row]; }

  private:
    static int index(int object);
    void buildRow(const StrengthenGrades& grades, int grade, Row row, float shortX);
    void addMark(ke::Node* row, const char* picture, float x, float y);

    ke::Node* m_rows[2][2] = {};
    bool m_enough[2][2] = {};
};
