/*
 * Turns key events into a moving highlight and into presses. Focus lies in one of three places: a
 * lattice cell, a named HUD button or a slot of the open operate panel, and each place remembers
 * its own position. A key press brings back a hidden frame and starts an OK touch; the release
 * does the moving, cycling and digit presses. The cells must be created with
 * create_fangxian_node_list before anything focuses the lattice, since the focus code uses their
 * nodes directly.
 */
#include "game/battle/BattleFocus.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/OperatePanel.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/ButtonSprite.h"
#include "game/navigation/KeyCodeHelper.h"
#include "game/navigation/KeyCodes.h"
#include "game/units/FieldGrid.h"

namespace {

// Wider than the 90 units between columns, so neighbouring boxes overlap sideways, while rows keep
// a gap of 25.
const ke::Size CELL_SIZE(170, 65);

// Digit 7 cycles like Tab; digits 1 to 6 press buttons directly.
bool isHudCycleKey(int code) {
    return code == KeyCodes::TAB || code == KeyCodes::MENU || code == KeyCodes::LETTER_X ||
           code == KeyCodes::DIGIT_7;
}

bool isArrow(int code) {
    return KeyCodes::isLeft(code) || KeyCodes::isRight(code) || KeyCodes::isUp(code) ||
           KeyCodes::isDown(code);
}

}  // namespace

BattleFocus::BattleFocus(BattleHud& hud, ke::Node* layer)
    : m_hud(hud), m_layer(layer), focusFrame(layer, FocusStyle::battle()) {}

// The finger listener has a fixed priority and so is not tied to the layer's life, and its
// callback captures this object. It has to be removed here, while the layer still exists.
BattleFocus::~BattleFocus() {
    if (m_fingers) m_layer->getEventDispatcher()->removeEventListener(m_fingers);
}

void BattleFocus::addButton(const char* name, ke::Node* container, ke::Node* item) {
    m_buttons.add(name, container, item);
}

void BattleFocus::create_fangxian_node_list() {
    const ke::Vec2 centre = VisibleRect::center();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            ke::Node* cell = ke::Node::create();
            cell->setContentSize(CELL_SIZE);
            // Row 0 is the top row. Columns run from -180 to +180 around the centre and rows from
            // +235 down to -215.
            cell->setPosition(centre + ke::Vec2(-180.0f + 90.0f * column, 235.0f - 90.0f * row));
            m_layer->addChild(cell);
            latticeFocus[row][column] = cell;
        }
    }
}

void BattleFocus::setListenerKeyBoard() {
    auto* listener = ke::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](int code, ke::Event* event) { onKeyPressed(code, event); };
    listener->onKeyReleased = [this](int code, ke::Event* event) { onKeyReleased(code, event); };
    m_layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_layer);
    // A repeated call keeps the finger listener already registered.
    if (m_fingers) return;
    // Ahead of every other listener, and claiming nothing, so it sees each finger whoever takes it.
    auto* fingers = ke::EventListenerTouchOneByOne::create();
    // OK presses arrive as synthetic touches too; isPressing() tells them from real fingers, so a
    // key press does not hide its own frame.
    fingers->onTouchBegan = [this](ke::Touch*, ke::Event*) {
        if (!KeyCodeHelper::isPressing()) showFrame(false);
        return false;
    };
    m_layer->getEventDispatcher()->addEventListenerWithFixedPriority(fingers, -1);
    m_fingers = fingers;
}

// The choice is stored even when no frame exists yet, and select_item applies it later.
void BattleFocus::showFrame(bool shown) {
    m_hiddenByTouch = !shown;
    if (ke::Node* frame = focusFrame.getFrame()) frame->setVisible(shown);
}

ke::Node* BattleFocus::getLatticeFocus(int row, int column) const {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return nullptr;
    return latticeFocus[row][column];
}

ke::Node* BattleFocus::getFocusFrame() const {
    return focusFrame.getFrame();
}

ke::Node* BattleFocus::getButton(const char* name) const {
    return m_buttons.getItem(nameOf(name));
}

// Swaps a name for the CYCLE pointer with the same text, because the focus items compare
// addresses; a name outside the cycle gives null.
const char* BattleFocus::nameOf(const std::string& name) const {
    for (const char* known : CYCLE) {
        if (name == known) return known;
    }
    return nullptr;
}

void BattleFocus::select_item(ke::Node* container, ke::Node* item) {
    focusFrame.select_item(container, item);
    // Applied after the move, so focus that changes while the player is touching stays invisible.
    if (ke::Node* frame = focusFrame.getFrame()) frame->setVisible(!m_hiddenByTouch);
}

void BattleFocus::check_select_char_and_select() {
    // An empty or unknown name selects nothing. A found one is CYCLE's own pointer, which lets the
    // test for BTN_PAUSE below compare addresses.
    const char* name = nameOf(focusName);
    if (!name) return;
    // The pause and resume buttons take turns on one spot; the frame goes to the one on show.
    if (name == BTN_PAUSE)
        m_buttons.add(BTN_PAUSE, m_buttons.getContainer(BTN_PAUSE), m_hud.pauseButtonOnShow());
    m_buttons.select(name, focusFrame);
}

void BattleFocus::select_operate_btn() {
    ke::Node* button = operateGrid[operateRow][operateColumn];
    select_item(button, button);
}

// Positions past the edge stop at it: row 6 becomes 5 and column -1 becomes 0.
void BattleFocus::focusCell(int row, int column) {
    latticeRow = std::clamp(row, 0, ROWS - 1);
    latticeColumn = std::clamp(column, 0, COLUMNS - 1);
    ke::Node* cell = latticeFocus[latticeRow][latticeColumn];
    select_item(cell, cell);
    isFocusOnLattice = true;
}

void BattleFocus::returnToLattice() {
    if (!focusFrame.getFrame()) return;
    focusCell(latticeRow, latticeColumn);
}

void BattleFocus::showOperate(int latticePoint) {
    // Points count from 1, and so do their columns, hence the -1 for the array index. Any other
    // value leaves the remembered cell as it was.
    if (latticePoint >= 1 && latticePoint <= FieldGrid::LATTICE_POINTS) {
        latticeRow = FieldGrid::latticeRowOfPoint(latticePoint);
        latticeColumn = FieldGrid::latticeColumnOfPoint(latticePoint) - 1;
    }
    const OperatePanel& panel = m_hud.panel();
    const auto& shown = panel.shownElements();
    // A slot without an element on offer points at its neighbour, so the arrows never land on nothing.
    operateGrid[0] = {shown[0] ? shown[0] : shown[1], shown[1] ? shown[1] : shown[0]};
    operateGrid[1] = {panel.upgradeButton(), panel.backoutButton()};
    operateRow = 1;
    operateColumn = 0;
    // Before the frame exists the grid is only filled, and nothing is highlighted.
    if (focusFrame.getFrame()) select_operate_btn();
}

void BattleFocus::focusOperate(int row, int column) {
    operateRow = std::clamp(row, 0, 1);
    operateColumn = std::clamp(column, 0, 1);
    if (focusFrame.getFrame()) select_operate_btn();
}

ke::Vec2 BattleFocus::cellPosition() const {
    return latticeFocus[latticeRow][latticeColumn]->getPosition();
}

// Only OK is consumed on the press; other keys travel on and take effect here at their release.
void BattleFocus::onKeyPressed(int keyCode, ke::Event* event) {
    if (m_hiddenByTouch) showFrame(true);
    if (!KeyCodes::isOk(keyCode)) return;
    KeyCodeHelper::touch_start_select_point(focusFrame.getFrame());
    event->stopPropagation();
}

// Each path ends by stopping the event, even for an unused key, except Back during a tutorial step
// with the panel closed: that returns early so the event can travel on.
void BattleFocus::onKeyReleased(int keyCode, ke::Event* event) {
    if (KeyCodes::isBack(keyCode)) {
        // A tutorial step on screen answers Back itself.
        if (!m_hud.panel().isOperateShown() && m_layer->getChildByTag(TAG_GUIDE)) return;
        m_hud.back();
    } else if (isHudCycleKey(keyCode)) {
        nextHudButton();
    } else if (isArrow(keyCode)) {
        // An open panel takes the arrows first, even while isFocusOnLattice is still true from
        // before it opened.
        if (m_hud.panel().isOperateShown()) {
            moveInPanel(keyCode);
        } else if (isFocusOnLattice) {
            moveOnLattice(keyCode);
        } else {
            // Coming from the HUD, the first arrow only returns to the remembered cell; its
            // direction is not used.
            focusCell(latticeRow, latticeColumn);
        }
    } else if (KeyCodes::isOk(keyCode)) {
        KeyCodeHelper::touch_end_select_point(focusFrame.getFrame());
    } else if (const int digit = KeyCodes::digit(keyCode); digit >= 1 && digit <= 6) {
        pressDigit(digit);
    }
    event->stopPropagation();
}

// From the lattice the cycle enters at BTN_HUO. Otherwise it goes one further, wrapping from
// BTN_MENU to BTN_JIASHI, which is also where an empty name starts.
void BattleFocus::nextHudButton() {
    if (isFocusOnLattice) {
        focusName = BTN_HUO;
    } else {
        // focusName is a copy with its own address, so the search compares text through
        // string_view.
        const auto at = std::find(CYCLE.begin(), CYCLE.end(), std::string_view(focusName));
        focusName = at == CYCLE.end() || at + 1 == CYCLE.end() ? CYCLE.front() : *(at + 1);
    }
    isFocusOnLattice = false;
    check_select_char_and_select();
}

// Up lowers the row, as row 0 is on top. focusCell clamps the result, so an arrow at the edge
// keeps the cell.
void BattleFocus::moveOnLattice(int keyCode) {
    int row = latticeRow;
    int column = latticeColumn;
    if (KeyCodes::isLeft(keyCode)) --column;
    if (KeyCodes::isRight(keyCode)) ++column;
    if (KeyCodes::isUp(keyCode)) --row;
    if (KeyCodes::isDown(keyCode)) ++row;
    focusCell(row, column);
}

void BattleFocus::moveInPanel(int keyCode) {
    // Worked out on copies, so a refused move leaves the current slot untouched.
    int column = operateColumn;
    int row = operateRow;
    if (KeyCodes::isLeft(keyCode)) column = std::max(0, column - 1);
    if (KeyCodes::isRight(keyCode)) column = std::min(1, column + 1);
    if (KeyCodes::isUp(keyCode)) row = std::max(0, row - 1);
    if (KeyCodes::isDown(keyCode)) row = std::min(1, row + 1);
    // A bar that takes no other element has no top row to go to.
    if (!operateGrid[row][column]) return;
    operateRow = row;
    operateColumn = column;
    select_operate_btn();
}

// Expects 1 to 6, as the digit indexes the table. The order differs from CYCLE: 4 is BTN_ZHADAN
// and 5 is BTN_XUEPIN.
void BattleFocus::pressDigit(int digit) {
    static constexpr const char* DIGIT_BUTTONS[6] = {BTN_HUO,    BTN_MUTOU,  BTN_BING,
                                                     BTN_ZHADAN, BTN_XUEPIN, BTN_MENU};
    focusName = DIGIT_BUTTONS[digit - 1];
    isFocusOnLattice = false;
    check_select_char_and_select();
    m_hud.pressButton(nameOf(focusName));
}
