#pragma once

#include <string>

#include "desktop/HostOptions.h"

namespace kelvane {

// `kelvane --replay FILE`: turns a battle recorded by kelvane-bot into the run that plays it back —
// the battle scene at a fixed step with the recorded seed, the recorded touches and keys as an input
// script, up to the recorded last frame — on a save of its own made as the recording's was, in a
// scratch folder that goes when the run ends, so a replay never touches the player's own save.
class ReplayRun {
  public:
    ReplayRun() = default;
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // Why the other options would change what a replay plays, or "".
    static std::string optionConflict(const HostOptions& options);
    // Fills in the options the replay decides. False with a reason in `error` for a replay that
    // cannot be read.
    bool apply(HostOptions& options, std::string& error);
    // Once the run's save is closed.
    void removeScratch();

  private:
    std::string m_folder;
};

}  // namespace kelvane
