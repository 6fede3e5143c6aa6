/*
 * Copies one obstacle's level, type and location, with no range check.
 */
#include "game/data/FraiseInfo.h"

FraiseInfo::FraiseInfo(int level, int type, int location)
    : m_Level(level), m_Type(type), m_Location(location) {}
