#pragma once

// How many levels the game has, in two sets of equal size.
struct LevelCount {
    static constexpr int ALL = 100;
    static constexpr int PER_SET = 50;
};
