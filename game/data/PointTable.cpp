/*
 * Lays out a grid of points and answers lookups by number, where number 1 is m_points[0].
 */
#include "game/data/PointTable.h"

PointTable::PointTable(std::initializer_list<float> columns, std::initializer_list<float> rows) {
    for (float y : rows) {
        for (float x : columns) {
            m_points.emplace_back(x, y);
        }
    }
}

const ke::Vec2& PointTable::operator[](int number) const {
    // Static because the method returns a reference, which must outlive the call.
    static const ke::Vec2 outside(0.0f, 0.0f);
    return contains(number) ? m_points[number - 1] : outside;
}
