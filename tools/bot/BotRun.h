#pragma once

#include <string>
#include <vector>

// What one played level came to.
struct BotRun {
    int level = 0;
    int seed = 0;
    bool won = false;
    bool finished = false;  // the battle reached its result before the frame limit
    std::string timeLeft;   // the clock as the battle shows it, "m:ss"
    int secondsLeft = 0;
    int crystalHp = 0;
    int maxCrystalHp = 0;
    int stars = 0;
    std::vector<int> tasksDone;  // the ids of the tasks fulfilled, the crystal's at a win included
    int energySpent = 0;
    int bars = 0;
    int upgrades = 0;
    int bombs = 0;
    int potions = 0;
    int removals = 0;  // bars the bot took down through their panel
    int aims = 0;      // touches that moved the crystal's target
    int frames = 0;
    int crystalGrade = 1;
    int energyGrade = 1;
};
