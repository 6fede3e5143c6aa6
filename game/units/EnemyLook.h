#pragma once

#include <string>

// The names of an enemy's pictures. Each of the six types comes in three looks by ability (1 normal,
// 2 "m", anything else "h") and three motions; the atlas, the frame prefix, the first frame and the
// cached animation of a look and motion all share one stem, such as "enemy_m_2_left".
class EnemyLook {
  public:
    enum class Motion { FORWARD, LEFT, ATTACK };

    // The look of each ability, in the order the battle scene registers them: "", "m_", "h_".
    static const char* variantOf(int ability);
    static std::string stem(int type, int ability, Motion motion);
    static std::string atlasFile(int type, int ability, Motion motion) {
        return stem(type, ability, motion) + ".plist";
    }
    static std::string framePrefix(int type, int ability, Motion motion) {
        return stem(type, ability, motion) + "_";
    }
    static std::string animationName(int type, int ability, Motion motion) {
        return stem(type, ability, motion) + "_anim";
    }
    // The body's first frame, walking down.
    static std::string bodyFrame(int type, int ability) {
        return stem(type, ability, Motion::FORWARD) + "_1.png";
    }
};
