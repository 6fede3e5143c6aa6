/*
 * Keeps the fixed facts about each purchase kind and maps a kind to the save field it raises. The
 * pop-up reads both by kind number.
 */
#include "game/screens/shop/PurchaseKinds.h"

#include <array>

#include "game/player/Userdata.h"

namespace {

// find() uses the kind less one as the index, so the rows must stay in kind order without gaps:
// kind 5 is at index 4.
const std::array<PurchaseKind, 9> KINDS = {{
    {1, "prop1", "prop1.png", "namebattery.png", 0, 1, 0, 0},
    {2, "prop2", "prop2.png", "namehp.png", 0, 2, 0, 0},
    {3, "prop3", "prop3.png", "nameenergy.png", 0, 3, 0, 0},
    {4, "prop4", "prop4.png", "nametime.png", 0, 4, 0, 0},
    {5, "prop5", "prop5.png", "namebomb.png", 5, 5, 9022, 11},
    {6, "chip1", "strengthen_point1.png", "namechip1.png", 0, 10, 0, 0},
    {7, "chip2", "strengthen_point2.png", "namechip2.png", 0, 11, 0, 0},
    {8, "prop8", "prop8.png", "namephysical.png", 40, 8, 9024, 7},
    {9, "prop9", "prop9.png", "resurrection.png", 1, 9, 9023, 2},
}};

}  // namespace

const PurchaseKind* PurchaseKinds::find(int kind) {
    if (kind < FIRST || kind > LAST) return nullptr;
    return &KINDS[kind - FIRST];
}

int* PurchaseKinds::count(Userdata& save, int kind) {
    switch (kind) {
        // The chips are kept apart from the props, at their own indices.
        case 6:
            return &save.chip[1];
        case 7:
            return &save.chip[2];
        default:
            return find(kind) ? &save.prop[kind] : nullptr;
    }
}
