// kelvane-bot: plays levels of the battle headless, through the player's own touches, and reports
// how each went.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/bot/BotCamera.h"
#include "tools/bot/BotHost.h"
#include "tools/bot/BotInput.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BotPlayer.h"
#include "tools/bot/BotReport.h"

// Exits with 2 when the options do not parse and with 1 when the host will not open or a file
// cannot be written. A failed replay or state write returns at once, so the remaining levels and
// the summary are skipped.
int main(int argc, char** argv) {
    BotOptions options;
    std::string error;
    if (!BotOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "kelvane-bot: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(BotOptions::helpText().c_str(), stdout);
        return 0;
    }
    // Declared outside the block because the results must outlive the host, the input and the
    // player, which are gone before the summary is printed.
    std::vector<BotRun> runs;
    {
        BotHost host;
        if (!host.open(options.screenshotDir, error)) {
            std::fprintf(stderr, "kelvane-bot: %s\n", error.c_str());
            return 1;
        }
        BotInput input(host.view());
        BotPlayer player(input, options);
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            for (int k = 0; k < options.runs; ++k) {
                // Seeds restart for each level: with a seed of 5 and 3 runs, every level is played
                // with 5, 6 and 7.
                std::printf("Playing level %d (seed %d)...\n", level, options.seed + k);
                // Piped output is usually buffered, so without the flush this line could stay
                // hidden until long after the run has begun.
                std::fflush(stdout);
                runs.push_back(player.play(level, options.seed + k, host.camera()));
                std::printf("%s\n", BotReport::line(runs.back()).c_str());
                std::fflush(stdout);
                if (!options.recordFile.empty() && !player.replay().save(options.recordFile)) {
                    std::fprintf(stderr, "kelvane-bot: could not write the replay %s\n", options.recordFile.c_str());
                    return 1;
                }
                if (!options.dumpStateFile.empty() && !BotHost::dumpState(options.dumpStateFile)) {
                    std::fprintf(stderr, "kelvane-bot: could not write the state to %s\n",
                                 options.dumpStateFile.c_str());
                    return 1;
                }
            }
        }
        // The camera may be null, and then there are no files to list.
        if (BotCamera* camera = host.camera()) {
            for (const std::string& file : camera->files()) std::printf("screenshot %s\n", file.c_str());
        }
    }
    std::printf("%s\n", BotReport::summary(runs).c_str());
    if (!options.reportFile.empty()) {
        std::ofstream out(options.reportFile);
        out << BotReport::toJson(runs);
        // A failed open leaves the stream in a failed state and the write does nothing, so this
        // one test covers both.
        if (!out) {
            std::fprintf(stderr, "kelvane-bot: could not write the report %s\n", options.reportFile.c_str());
            return 1;
        }
        std::printf("report %s\n", options.reportFile.c_str());
    }
    return 0;
}
