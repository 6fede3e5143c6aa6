#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Vec2.h"

// A table of field points numbered from 1, the way the data files and the lattice number them.
// A number outside the table answers (0, 0): a bad "Location" in a data file must not read past the end.
class PointTable {
  public:
    // Builds the grid row by row, top row first, each row from left to right.
    PointTable(std::initializer_list<float> columns, std::initializer_list<float> rows);

    const ke::Vec2& operator[](int number) const;
    int size() const { return static_cast<int>(m_points.size()); }
    bool contains(int number) const { return number >= 1 && number <= size(); }

  private:
    std::vector<ke::Vec2> m_points;
};
