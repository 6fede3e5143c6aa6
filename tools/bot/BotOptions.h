#pragma once

#include <string>
#include <vector>

// The command line of kelvane-bot.
struct BotOptions {
    int firstLevel = 1;
    int lastLevel = 1;
    int seed = 7;
    int runs = 1;
    std::string reportFile;
    std::string screenshotDir;
    bool help = false;

    // False with a reason in `error` for an unknown option or a bad value.
    static bool parse(const std::vector<std::string>& args, BotOptions& options, std::string& error);
    static std::string helpText();
};
