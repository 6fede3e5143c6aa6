#pragma once

#include <string>

#include "engine/platform/UserDefault.h"

// Tells the player through the host's toasts when the save on this device cannot be kept: the store
// reports each kind of trouble once, and this turns it into a toast.
class SaveProblemToasts {
  public:
    static constexpr const char* CANNOT_SAVE = "Progress cannot be saved on this device right now.";
    static constexpr const char* DAMAGED_SAVE =
        "The saved game was damaged. It was put aside and a new save begun.";

    static void install();
    static std::string textFor(ke::UserDefault::Problem problem);
};
