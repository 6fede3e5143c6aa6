/*
 * Feeds one WindowPresence a fixed sequence of minimise and focus events and compares the change
 * that each call reports. The steps share the object, so each expected change depends on the
 * events before it.
 */
#include <gtest/gtest.h>

#include "desktop/WindowPresence.h"

namespace kelvane {
namespace {

TEST(WindowPresenceTest, TheGameComesBackOnlyWhenShownAndFocusedAgain) {
    using Change = WindowPresence::Change;
    enum class Event { Minimise, Restore, LoseFocus, GainFocus };
    struct Step {
        Event event;
        Change change;
    };
    WindowPresence presence;
    // A change is reported when the window goes from present to away or back, not per event.
    // Minimise makes it away, LoseFocus then adds a second reason and gives None, Restore removes
    // one of the two, and GainFocus removes the last.
    const Step steps[] = {
        {Event::GainFocus, Change::None},  // the first focus of a window that was never away
        {Event::LoseFocus, Change::ToBackground},
        {Event::LoseFocus, Change::None},
        {Event::GainFocus, Change::ToForeground},
        {Event::Minimise, Change::ToBackground},  // minimising also takes the focus away
        {Event::LoseFocus, Change::None},
        {Event::Restore, Change::None},  // shown, but another window still has the focus
        {Event::GainFocus, Change::ToForeground},
    };
    for (const Step& step : steps) {
        Change change = Change::None;
        switch (step.event) {
            case Event::Minimise:
                change = presence.setMinimised(true);
                break;
            case Event::Restore:
                change = presence.setMinimised(false);
                break;
            case Event::LoseFocus:
                change = presence.setFocused(false);
                break;
            case Event::GainFocus:
                change = presence.setFocused(true);
                break;
        }
        // `step` is a reference into the array, so the pointer difference is its index.
        EXPECT_EQ(change, step.change) << "step " << (&step - steps);
    }
    EXPECT_FALSE(presence.isAway());
}

}  // namespace
}  // namespace kelvane
