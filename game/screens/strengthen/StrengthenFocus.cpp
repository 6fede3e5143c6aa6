/*
 * Keeps the position of the remote's focus as a row and a column in the slot grid. Every read of
 * the grid goes through at(), whose range check turns an outside position into null, and every
 * change of position goes through moveTo(), which refuses a null slot. So a failed move leaves the
 * old focus in place, and select() passes on only a name that was added.
 */
#include "game/screens/strengthen/StrengthenFocus.h"

#include "engine/scene/Scale9Sprite.h"
#include "game/navigation/FocusStyle.h"
#include "game/navigation/KeyCodes.h"

StrengthenFocus::StrengthenFocus(ke::Node* screen) : m_frame(screen, FocusStyle::strengthen()) {}

void StrengthenFocus::add(int row, int column, const char* name, ke::Node* container, ke::Node* item) {
    if (row < 0 || row >= SIZE || column < 0 || column >= SIZE) return;
    // The slot keeps the pointer, not a copy of the text, so the name must outlive this object.
    m_slots[row][column] = name;
    m_items.add(name, container, item);
}

const char* StrengthenFocus::at(int row, int column) const {
    if (row < 0 || row >= SIZE || column < 0 || column >= SIZE) return nullptr;
    return m_slots[row][column];
}

bool StrengthenFocus::moveByKey(int keyCode) {
    if (KeyCodes::isLeft(keyCode)) return m_column >= 1 && moveTo(0, m_column - 1);
    // No upper check is needed: column 5 makes at() return null and the move is refused.
    if (KeyCodes::isRight(keyCode)) return moveTo(0, m_column + 1);
    if (KeyCodes::isUp(keyCode)) return m_row >= 1 && moveTo(m_row - 1, m_column);
    if (KeyCodes::isDown(keyCode)) return moveTo(m_row + 1, m_column);
    return false;
}

bool StrengthenFocus::moveTo(int row, int column) {
    if (!at(row, column)) return false;
    m_row = row;
    m_column = column;
    return true;
}

void StrengthenFocus::focusSlot(int row, int column) {
    moveTo(row, column);
}

void StrengthenFocus::select() {
    if (const char* name = getFocus()) m_items.select(name, m_frame);
}

ke::Node* StrengthenFocus::getFrame() const {
    return m_frame.getFrame();
}
