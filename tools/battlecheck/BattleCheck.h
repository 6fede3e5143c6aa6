#pragma once

#include <string>
#include <vector>

class BattleCheckHost;

// One seeded battle played by the random player from the first frame until the battle is left or
// runs out of frames, with its rules checked after every frame of 1/60 s.
class BattleCheck {
  public:
    struct Result {
        int level = 0;
        unsigned seed = 0;
        int frames = 0;
        // "left", or the phase the battle stood in when its frames ran out.
        std::string end;
        bool won = false;
        // The battle's clock when it ended ("m:ss").
        std::string clock;
        // The phases the battle passed through, in the table's order.
        std::vector<std::string> phases;
        int violationCount = 0;
        std::vector<std::string> violations;
    };

    // Eight minutes of battle, at most: long enough for a time-out at normal speed and a revival.
    static constexpr int MAX_FRAMES = 8 * 60 * 60;

    static Result run(BattleCheckHost& host, int level, unsigned seed, int maxFrames = MAX_FRAMES);
};
