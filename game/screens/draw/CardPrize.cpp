/*
 * Turns a prize number into a prize and books it: of() picks the range, two helpers fill in the
 * record, and apply() stores props and chips at once but adds gold to the caller's pending sum.
 */
#include "game/screens/draw/CardPrize.h"

#include <string>

#include "game/player/Userdata.h"

namespace {

CardPrize prop(int slot, int amount, const char* picture, bool showsCount, bool rare) {
    CardPrize prize;
    prize.kind = CardPrize::Kind::Prop;
    prize.slot = slot;
    prize.amount = amount;
    prize.picture = picture;
    prize.showsCount = showsCount;
    prize.rare = rare;
    return prize;
}

CardPrize chip(CardPrize::Kind kind, const char* picture) {
    CardPrize prize;
    prize.kind = kind;
    prize.amount = 1;
    prize.picture = picture;
    prize.showsCount = false;
    prize.rare = true;
    return prize;
}

// The field is a reference into the save, so the new total is in place before it is stored.
void add(Userdata& save, int& field, int amount) {
    field += amount;
    save.storeField(field);
}

}  // namespace

// Ranges are tested upward with exclusive bounds: 73 fails < 72, passes < 74 and gives two of slot
// 5. With unlimited stamina, 76 to 85 fall through to the default prize, as do numbers above 86.
CardPrize CardPrize::of(int number, bool unlimitedStamina) {
    if (number < 18) return prop(1, 2, "prop1.png", true, false);
    if (number < 36) return prop(2, 2, "prop2.png", true, false);
    if (number < 54) return prop(3, 2, "prop3.png", true, false);
    if (number < 72) return prop(4, 1, "prop4.png", false, false);
    if (number < 74) return prop(5, 2, "prop5.png", true, true);
    if (number == 74) return chip(Kind::CrystalChip, "strengthen_point1.png");
    if (number == 75) return chip(Kind::EnergyChip, "strengthen_point2.png");
    if (number < 86 && !unlimitedStamina) return prop(8, 10, "prop8.png", true, false);
    if (number == 86) return prop(9, 1, "prop9.png", false, true);
    return CardPrize();
}

// Has to match the rare flags that of() sets for these numbers.
bool CardPrize::isRare(int number) {
    return (number >= 72 && number <= 75) || number == 86;
}

void CardPrize::apply(Userdata& save, int& pendingGold) const {
    switch (kind) {
        case Kind::Prop:
            add(save, save.prop[slot], amount);
            break;
        case Kind::CrystalChip:
            add(save, save.chip[1], amount);
            break;
        case Kind::EnergyChip:
            add(save, save.chip[2], amount);
            break;
        case Kind::Gold:
            pendingGold += amount;
            break;
    }
}
