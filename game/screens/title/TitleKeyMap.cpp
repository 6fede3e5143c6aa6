/*
 * Decides which title control a direction key leads to, as a pure function of the current control,
 * the direction and whether the settings panel is open. It keeps no state: the caller holds the
 * focus and passes it in again with the next key. Getting the same control back means that the key
 * leads nowhere from there.
 */
#include "game/screens/title/TitleKeyMap.h"

namespace {

using Direction = TitleKeyMap::Direction;

// The settings button is the one control whose neighbours depend on the panel. Closed, it stands
// between Account and Exit; open, Right enters the panel's row at Sound and Left stays put.
TitleControl fromSetUp(Direction direction, bool panelOpen) {
    switch (direction) {
        case Direction::Left:
            // The account button sits where the open panel slides out from.
            return panelOpen ? TitleControl::SetUp : TitleControl::Account;
        case Direction::Right:
            return panelOpen ? TitleControl::Sound : TitleControl::Exit;
        case Direction::Down:
            return TitleControl::LevelSet1;
        case Direction::Up:
            break;
    }
    // Up, the one direction that leaves the switch by break, keeps the focus on the button.
    return TitleControl::SetUp;
}

}  // namespace

TitleControl TitleKeyMap::next(TitleControl from, Direction direction, bool panelOpen) {
    switch (from) {
        case TitleControl::None:
            // With no focus yet, the first key in whichever direction only brings the focus onto
            // the first level set.
            return TitleControl::LevelSet1;
        case TitleControl::LevelSet1:
            if (direction == Direction::Right) return TitleControl::LevelSet2;
            if (direction == Direction::Up) return TitleControl::SetUp;
            break;
        case TitleControl::LevelSet2:
            if (direction == Direction::Left) return TitleControl::LevelSet1;
            // The way back is not the same: Up from LevelSet2 reaches SetUp, but Down from there
            // leads to LevelSet1.
            if (direction == Direction::Up) return TitleControl::SetUp;
            break;
        case TitleControl::SetUp:
            return fromSetUp(direction, panelOpen);
        case TitleControl::Account:
            if (direction == Direction::Right) return TitleControl::SetUp;
            if (direction == Direction::Down) return TitleControl::LevelSet1;
            break;
        case TitleControl::Sound:
            // Sound, Music and Help form a row that is left only through SetUp: from Help it takes
            // three presses of Left. Up and Down do nothing in it, and panelOpen is not looked at
            // here.
            if (direction == Direction::Left) return TitleControl::SetUp;
            if (direction == Direction::Right) return TitleControl::Music;
            break;
        case TitleControl::Music:
            if (direction == Direction::Left) return TitleControl::Sound;
            if (direction == Direction::Right) return TitleControl::Help;
            break;
        case TitleControl::Help:
            if (direction == Direction::Left) return TitleControl::Music;
            break;
        case TitleControl::Exit:
            if (direction == Direction::Left) return TitleControl::SetUp;
            break;
    }
    // Each break above ends here, so a direction without a neighbour returns the control it
    // started from.
    return from;
}
