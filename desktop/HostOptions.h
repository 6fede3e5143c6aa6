#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// A screenshot the run takes once this much game time has been drawn.
struct TimedScreenshot {
    double time = 0;
    std::string file;
};

// Everything the desktop program is told on its command line.
struct HostOptions {
    bool headless = false;
    int frames = -1;  // -1: until the window closes or a script quits
    bool fixedStep = false;
    std::string scriptFile;
    std::vector<TimedScreenshot> screenshots;
    std::string startScene;  // "": the game's own first scene, or the engine demo without a game
    std::string cloudUrl;
    std::string cloudAccount;  // the password never comes from the command line: KELVANE_CLOUD_PASSWORD
    bool registerAccount = false;
    std::optional<long> seed;
    float windowScale = 0;  // 0: as the window was left, else as large as the display allows
    bool fullscreen = false;
    std::string dumpStateFile;
    std::string replayFile;  // a battle recorded by kelvane-bot --record
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. False with one line saying what is wrong.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);
std::string hostHelpText();
// "kelvane 0.1.0"
std::string versionText();

// "1.5:/tmp/a.png" → {1.5, "/tmp/a.png"}; the file may itself contain colons.
// "" when accepted, else why not.
std::string parseTimedScreenshot(const std::string& value, TimedScreenshot& shot);

}  // namespace kelvane
