#pragma once

#include <string>
#include <vector>

// One input of a recorded battle, delivered before frame `frame` (counted from 0) is played.
struct ReplayInput {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    int frame = 0;
    Kind kind = Kind::TouchDown;
    float x = 0, y = 0;  // touches, design points
    int key = 0;         // keys, the remote's numbers
};

// A battle as the bot played it: the level, the save it started from, the seed, the program's
// version and every touch and key with its frame. Played back on the same build with the same fixed
// step, it comes to the same outcome and the same state.
class BattleReplay {
  public:
    static constexpr double FRAME_SECONDS = static_cast<double>(1.0f / 60);

    std::string version;
    int level = 1;
    long seed = 0;
    int crystalGrade = 1;
    int energyGrade = 1;
    int bombs = 3;
    int potions = 2;
    int frames = 0;  // frames played, up to the result
    std::vector<ReplayInput> inputs;

    // False with a reason in `error` for a file that cannot be read or is not a replay.
    static bool load(const std::string& path, BattleReplay& replay, std::string& error);
    bool save(const std::string& path) const;

    // Makes the store a returning player's save with the recorded grades and items. Call it before
    // the player save is first read.
    void prepareSave() const;
    // The inputs in the desktop program's input-script form, timed by the fixed frame step.
    std::string inputScript() const;
    // "battle:LEVEL", the scene the battle starts with.
    std::string sceneName() const;
};
