/*
 * Stores the figures of one grade as given, without checking them.
 */
#include "game/data/CrystalInfo.h"

CrystalInfo::CrystalInfo(int grade, int attack, float attackSpeed, int hp, int chip, int money)
    : m_Grade(grade), m_Attack(attack), m_AttackSpeed(attackSpeed), m_Hp(hp), m_Chip(chip), m_Money(money) {}
