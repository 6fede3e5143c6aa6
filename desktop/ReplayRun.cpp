/*
 * Prepares a recorded battle to run through the ordinary host options. apply() loads the
 * recording, makes a scratch folder, points the save there and then overwrites the options with
 * the recorded values. removeScratch() deletes the folder, and the destructor calls it as well.
 */
#include "desktop/ReplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/UserDefault.h"
#include "game/replay/BattleReplay.h"

namespace kelvane {

ReplayRun::~ReplayRun() {
    removeScratch();
}

void ReplayRun::removeScratch() {
    // An empty name means no folder was made or it is already gone, so a second call does nothing.
    if (m_folder.empty()) return;
    // With an error code remove_all reports a failure without throwing a filesystem error, which
    // matters because the destructor comes through here.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    m_folder.clear();
}

std::string ReplayRun::optionConflict(const HostOptions& options) {
    if (!options.startScene.empty() || !options.scriptFile.empty() || options.seed || options.frames >= 0)
        return "--replay plays the recorded battle; leave out --start, --script, --seed and --frames";
    return "";
}

bool ReplayRun::apply(HostOptions& options, std::string& error) {
    BattleReplay replay;
    if (!BattleReplay::load(options.replayFile, replay, error)) return false;
    if (replay.version != KELVANE_VERSION) {
        std::fprintf(stderr, "kelvane: %s was recorded by version %s; this is %s, and it may play out otherwise\n",
                     options.replayFile.c_str(), replay.version.c_str(), KELVANE_VERSION);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-replay-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "no scratch folder for the replay's save";
        return false;
    }
    m_folder = pattern;
    setenv("KELVANE_DATA_DIR", m_folder.c_str(), 1);
    // The replay's save lives in its scratch folder and goes with it.
    ke::UserDefault::setScratchStore(true);
    replay.prepareSave();
    const std::string script = m_folder + "/input.script";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the options name it.
    std::ofstream(script) << replay.inputScript();
    options.scriptFile = script;
    options.startScene = replay.sceneName();
    options.seed = replay.seed;
    options.frames = replay.frames;
    options.fixedStep = true;
    return true;
}

}  // namespace kelvane
