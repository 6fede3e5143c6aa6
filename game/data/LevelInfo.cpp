/*
 * Copies one spawn row's four numbers into its fields, unchecked.
 */
#include "game/data/LevelInfo.h"

LevelInfo::LevelInfo(int pc, int enemyType, int enemyLevel, int enemyAbility)
    : m_PC(pc), m_EnemyType(enemyType), m_EnemyLevel(enemyLevel), m_EnemyAbility(enemyAbility) {}
