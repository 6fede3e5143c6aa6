/*
 * Turns a random number into strike damage: a spread of 0 to DiffATK - 1 on top of MinATK, which
 * the wall formula first multiplies by the ability squared.
 */
#include "game/data/EnemyInfo.h"

int EnemyInfo::hitSpread(long random) const {
    const long spread = DiffATK < 1 ? 1 : DiffATK;
    const long rest = random % spread;
    // With DiffATK 5, random 13 gives 3, and random -3 leaves -3, which becomes 2.
    return static_cast<int>(rest < 0 ? rest + spread : rest);
}

int EnemyInfo::wallHitDamage(long random, int ability) const {
    return hitSpread(random) + MinATK * ability * ability;
}

int EnemyInfo::crystalHitDamage(long random) const {
    return MinATK + hitSpread(random);
}
