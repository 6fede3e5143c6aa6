#pragma once

namespace kelvane {

// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) ask the frame loop to end, so the game
// leaves the way it does when the window is closed: the save is closed and checkpointed and the
// exit status is 0. A second signal while that is under way ends the process at once.
class StopSignals {
  public:
    static void install();
    static bool requested();
    // The signal that asked, 0 before any.
    static int received();
};

}  // namespace kelvane
