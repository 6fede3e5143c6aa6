#pragma once

class Userdata;

// What one card of the draw holds: a number 0..199 stands for one prize, so every number is equally
// likely and the table alone sets the odds.
struct CardPrize {
    static constexpr int NUMBERS = 200;
    static constexpr int GOLD = 500;

    enum class Kind { Prop, CrystalChip, EnergyChip, Gold };

    Kind kind = Kind::Gold;
    int slot = 0;  // the prop slot for Kind::Prop
    int amount = GOLD;
    const char* picture = "str_money.png";
    bool showsCount = true;
    bool rare = false;

    // The prize of `number`; stamina turns into gold while stamina is unlimited anyway.
    static CardPrize of(int number, bool unlimitedStamina);
    static bool isRare(int number);

    // Stores props and chips in the save at once (field and key); gold only adds to `pendingGold`,
    // which the screen pays out when the cards are taken.
    void apply(Userdata& save, int& pendingGold) const;
};
