/*
 * Copies one grade's four values into its read-only fields, unchecked.
 */
#include "game/data/EnergyInfo.h"

EnergyInfo::EnergyInfo(int grade, int energy, int chip, int money)
    : m_Grade(grade), m_Energy(energy), m_Chip(chip), m_Money(money) {}
