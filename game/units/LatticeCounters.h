#pragma once

// What the player has built on the lattice so far, as the level's tasks count it.
struct LatticeCounters {
    int defensiveCount = 0;
    int upgradeCount = 0;
    int upgrade3Count = 0;
    int woodCount = 0;
    int fireCount = 0;
    int iceCount = 0;
    int twoCount = 0;
};
