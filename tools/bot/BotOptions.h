#pragma once

#include <string>
#include <vector>

// How the bot plays: as a good player, without building any bar, or chasing the level's tasks.
enum class BotMode { Play, NoBars, Tasks };

// The command line of kelvane-bot.
struct BotOptions {
    int firstLevel = 1;
    int lastLevel = 1;
    int seed = 7;
    int runs = 1;
    // Upgrade grades of the crystal and the energy supply; 0 keeps the fresh save's grade 1.
    int crystalGrade = 0;
    int energyGrade = 0;
    bool suggested = false;  // each level's suggested grades
    // Starting bombs and potions; -1 keeps the fresh save's stock.
    int bombs = -1;
    int potions = -1;
    BotMode mode = BotMode::Play;
    std::string reportFile;
    std::string screenshotDir;
    std::string recordFile;
    std::string dumpStateFile;
    bool help = false;

    // False with a reason in `error` for an unknown option or a bad value.
    static bool parse(const std::vector<std::string>& args, BotOptions& options, std::string& error);
    static std::string helpText();
};
