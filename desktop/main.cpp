// kelvane: the desktop program. Parses the options, then hands the run to the host.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "desktop/ReplayRun.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/EngineShutdown.h"
#include "game/screens/GameRegistration.h"
#include "game/screens/title/AppDelegate.h"
#include "tools/engine-demo/EngineDemoScene.h"

int main(int argc, char** argv) {
    kelvane::HostOptions options;
    std::string error;
    // Skips argv[0], the program's name. Bad usage exits with 2, while a replay that cannot be
    // prepared exits with 1.
    if (!kelvane::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "kelvane: %s (see --help)\n", error.c_str());
        return 2;
    }
    // Help and version are answered before any replay is loaded, so they create no scratch folder.
    if (options.help) {
        std::fputs(kelvane::hostHelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", kelvane::versionText().c_str());
        return 0;
    }
    // Declared before the game and the host, so on a normal return it is destroyed after both.
    kelvane::ReplayRun replay;
    if (!options.replayFile.empty()) {
        // This check has to come before apply(), which fills in the very options it tests and
        // would make every replay look like a conflict.
        if (const std::string conflict = kelvane::ReplayRun::optionConflict(options); !conflict.empty()) {
            std::fprintf(stderr, "kelvane: %s (see --help)\n", conflict.c_str());
            return 2;
        }
        if (!replay.apply(options, error)) {
            std::fprintf(stderr, "kelvane: %s\n", error.c_str());
            return 1;
        }
    }
    kelvane::EngineDemoScene::registerDumper(ke::StateDumpRegistry::getInstance());
    GameRegistration::registerAll();
    // Without --start the game opens on its title screen; a named scene starts instead of it.
    AppDelegate game(options.startScene.empty());
    kelvane::DesktopHost host(options);
    const int status = host.run();
    // The lambda refers to the local `replay`. If control returns here afterwards, the destructor
    // finds the folder name cleared and does nothing more.
    ke::endProcess(status, [&replay] { replay.removeScratch(); });
    return status;
}
