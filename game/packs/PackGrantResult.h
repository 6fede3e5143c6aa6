#pragma once

#include <vector>

// What confirming a pack came to.
enum class PackOutcome {
    Close,        // granted: the pack uploads the save and closes
    Stay,         // nothing granted; the pack stays open
    BuyTimeItem,  // no time item to use: the pack stays and offers to buy one
    Quit,         // the application ends
};

// Told to the screen that opened the pack after a grant, so that it can refresh what it shows.
struct PackGrantResult {
    int kind = 0;
    PackOutcome outcome = PackOutcome::Stay;
    // The opener marks the pack carried (PackOpenerMark bits).
    unsigned marks = 0;
    // The levels the unlock pack opened, in order.
    std::vector<int> openedLevels;
    // A timed benefit that had no days left before this grant.
    bool firstActivation = false;
};
