#pragma once

#include "game/navigation/FocusFrame.h"
#include "game/navigation/FocusItems.h"

namespace ke {
class Node;
}

// The remote-control focus of the strengthen screen: a grid of five by five name slots of which
// the screen fills two columns. Left and right move along the top row whatever row the focus is
// on; up and down move within the column. A move onto an empty slot does nothing.
class StrengthenFocus {
  public:
    static constexpr int SIZE = 5;

    explicit StrengthenFocus(ke::Node* screen);

    // Puts `name` at (row, column), pressed through `item` inside `container`.
    void add(int row, int column, const char* name, ke::Node* container, ke::Node* item);
    // Null for an empty slot or one outside the grid.
    const char* at(int row, int column) const;

    // Moves by a direction key; false when the key is no direction or the move lands on nothing.
    bool moveByKey(int keyCode);
    void focusSlot(int row, int column);

    // Puts the frame on the focused entry; nothing when its nodes are missing.
    void select();
    void select_item(ke::Node* container, ke::Node* item) { m_frame.select_item(container, item); }

    const char* getFocus() const { return at(m_row, m_column); }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    ke::Node* getFrame() const;
    const FocusItems& getItems() const { return m_items; }

  private:
    bool moveTo(int row, int column);

    const char* m_slots[SIZE][SIZE] = {};
    int m_row = 0;
    int m_column = 0;
    FocusItems m_items;
    FocusFrame m_frame;
};
