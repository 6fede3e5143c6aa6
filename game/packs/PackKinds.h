#pragma once

#include <vector>

#include "game/packs/PackKind.h"

// Every kind of gift pack the game offers, as data.
class PackKinds {
  public:
    // Kind numbers that screens and the battle open by.
    static constexpr int PRAISE = 1;
    static constexpr int REVIVAL = 2;
    static constexpr int ADD_TIME = 3;
    static constexpr int UNLOCK = 4;
    static constexpr int DAILY = 5;
    static constexpr int SPECIAL_OFFER = 6;
    static constexpr int STAMINA = 7;
    static constexpr int GOLD = 8;
    static constexpr int COMEBACK = 9;
    static constexpr int POTION = 10;
    static constexpr int BOMB = 11;
    static constexpr int CRYSTAL_CHIPS = 12;
    static constexpr int DAILY_PASS = 13;
    static constexpr int DOUBLE_INCOME = 14;
    static constexpr int PERFECT = 16;
    static constexpr int UNLIMITED_STAMINA = 17;
    static constexpr int ENERGY_CHIPS = 18;
    static constexpr int GUIDE_OFFER = 19;
    static constexpr int EXIT = 31;

    static constexpr const char* GOLD_PICTURE = "str_money.png";

    // The kind's row, or nullptr for a number that is no kind.
    static const PackKind* find(int kind);
    static const std::vector<PackKind>& all();
};
