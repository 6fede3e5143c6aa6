/*
 * Moves a focus position over a square grid of named slots, where a null slot is a gap. Arrow keys
 * enter through moveByKey(), and each step ends in moveTo(), which accepts only filled slots. A
 * refused move leaves the focus where it was and returns false.
 */
#include "game/navigation/FocusGrid.h"

#include "game/navigation/KeyCodes.h"

namespace {

bool inside(int index) {
    return index >= 0 && index < FocusGrid::SIZE;
}

}  // namespace

void FocusGrid::set(int row, int column, const char* name) {
    if (inside(row) && inside(column)) m_slots[row][column] = name;
}

const char* FocusGrid::at(int row, int column) const {
    return inside(row) && inside(column) ? m_slots[row][column] : nullptr;
}

// Compares pointers, not text, so `name` must be the same pointer that was given to set(). The
// search runs row by row, so a name set at (0, 1) and (1, 0) is found at (0, 1).
bool FocusGrid::focus(const char* name) {
    if (!name) return false;
    for (int row = 0; row < SIZE; ++row) {
        for (int column = 0; column < SIZE; ++column) {
            if (m_slots[row][column] == name) {
                focusSlot(row, column);
                return true;
            }
        }
    }
    return false;
}

// Checks only the range, so unlike moveTo() it can put the focus on an empty slot.
void FocusGrid::focusSlot(int row, int column) {
    if (!inside(row) || !inside(column)) return;
    m_row = row;
    m_column = column;
}

bool FocusGrid::moveTo(int row, int column) {
    if (!at(row, column)) return false;
    m_row = row;
    m_column = column;
    return true;
}

// Keeps the column if that slot is filled, otherwise tries column 0: from (0, 1) down into a row
// with only its first slot filled, the focus lands on (1, 0).
bool FocusGrid::moveToRow(int row) {
    return moveTo(row, m_column) || moveTo(row, 0);
}

bool FocusGrid::moveLeft() {
    return m_column >= 1 && moveTo(m_row, m_column - 1);
}

// Looks at the next slot only, so a gap stops the move; past the last column at() returns null,
// and the focus does not wrap round.
bool FocusGrid::moveRight() {
    return moveTo(m_row, m_column + 1);
}

bool FocusGrid::moveUp() {
    return m_row >= 1 && moveToRow(m_row - 1);
}

bool FocusGrid::moveDown() {
    return moveToRow(m_row + 1);
}

// False means either a blocked move or a key that is no arrow; the caller cannot tell which.
bool FocusGrid::moveByKey(int keyCode) {
    if (KeyCodes::isLeft(keyCode)) return moveLeft();
    if (KeyCodes::isRight(keyCode)) return moveRight();
    if (KeyCodes::isUp(keyCode)) return moveUp();
    if (KeyCodes::isDown(keyCode)) return moveDown();
    return false;
}
