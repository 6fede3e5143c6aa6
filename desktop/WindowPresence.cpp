/*
 * Combines two window flags into one away state and reports only its changes.
 */
#include "desktop/WindowPresence.h"

namespace kelvane {

WindowPresence::Change WindowPresence::setMinimised(bool minimised) {
    const bool wasAway = isAway();
    _minimised = minimised;
    return changeFrom(wasAway);
}

WindowPresence::Change WindowPresence::setFocused(bool focused) {
    const bool wasAway = isAway();
    _unfocused = !focused;
    return changeFrom(wasAway);
}

WindowPresence::Change WindowPresence::changeFrom(bool wasAway) const {
    // Losing focus and then being minimised gives ToBackground once, then None, since the window
    // was already away.
    if (isAway() == wasAway) return Change::None;
    return isAway() ? Change::ToBackground : Change::ToForeground;
}

}  // namespace kelvane
