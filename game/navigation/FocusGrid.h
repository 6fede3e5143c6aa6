#pragma once

// The focus of a grid screen: up to 5 x 5 slots, each empty or holding one of the screen's focus
// names (compared by identity), and the focused slot. A direction moves the focus at most one
// row or one column and never wraps around.
class FocusGrid {
  public:
    static constexpr int SIZE = 5;

    void set(int row, int column, const char* name);
    // Null for an empty slot or one outside the grid.
    const char* at(int row, int column) const;

    // Focuses the slot of that name; false (and no change) when the grid does not hold it.
    bool focus(const char* name);
    void focusSlot(int row, int column);
    const char* getFocus() const { return at(m_row, m_column); }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }

    // Each returns whether the focus moved.
    bool moveLeft();
    bool moveRight();
    bool moveUp();
    bool moveDown();
    // Moves by a direction key (either arrow group); false for any other key.
    bool moveByKey(int keyCode);

  private:
    bool moveTo(int row, int column);
    // Into the next row: the same column when it holds a name, else that row's first slot.
    bool moveToRow(int row);

    const char* m_slots[SIZE][SIZE] = {};
    int m_row = 0;
    int m_column = 0;
};
