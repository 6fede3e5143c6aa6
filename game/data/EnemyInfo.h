#pragma once

#include <array>

// Statistics of one enemy type at one enemy level, as read from its statistics file.
// A plain value: the enemy copies the entry it was spawned with.
struct EnemyInfo {
    int type = 0;  // 1..6, the number of the file the entry came from
    int Level = 0;
    int MinATK = 0;
    int MaxATK = 0;
    int DiffATK = 0;
    int HP = 0;
    int IAS = 0;
    int Range = 0;
    double Defense = 0.0;
    double MoveSpeed = 0.0;

    // Damage of one strike on a wall, from a fresh non-negative random number and the row's ability.
    int wallHitDamage(long random, int ability) const;
    // Damage of one strike on the crystal; the ability does not multiply it.
    int crystalHitDamage(long random) const;

  private:
    // The random part of a strike. A data file may leave DiffATK at 0 (or a missing entry leaves the
    // whole slot zero); taking it as 1 keeps a bad file from dividing by zero mid-battle.
    int hitSpread(long random) const;
};

constexpr int ENEMY_TYPES = 6;
constexpr int ENEMY_LEVELS = 10;

// The ten levels of one enemy type, slot L - 1 for enemy level L.
using EnemyLevels = std::array<EnemyInfo, ENEMY_LEVELS>;
// Every type's levels, entry [type - 1][level - 1].
using EnemyTable = std::array<EnemyLevels, ENEMY_TYPES>;
