/*
 * Prices are read from one row of three grades per kind of bar, with separate rows for upgrades
 * and refunds. Both public methods let rowOf choose the row and lookUp read it.
 */
#include "game/battle/OperatePanelPrices.h"

#include <array>

namespace {

using Row = std::array<int, 3>;

// Indexed by grade − 1.
constexpr Row FIRE_UPGRADE{300, 500, 0};
constexpr Row ICE_UPGRADE{250, 450, 0};
constexpr Row WOOD_UPGRADE{75, 175, 0};
constexpr Row ICEWOOD_UPGRADE{500, 800, 0};

constexpr Row FIRE_REFUND{60, 90, 150};
constexpr Row ICE_REFUND{45, 75, 135};
constexpr Row WOOD_REFUND{15, 25, 50};
constexpr Row ICEWOOD_REFUND{100, 150, 250};

// The ice-wood flag wins over the type, which is then not looked at.
const Row* rowOf(DEFENSIVE_TYPE type, bool isIcewood, const Row& fire, const Row& ice, const Row& wood,
                 const Row& icewood) {
    if (isIcewood) return &icewood;
    switch (type) {
        case DEFENSIVE_TYPE_FIRE:
            return &fire;
        case DEFENSIVE_TYPE_ICE:
            return &ice;
        case DEFENSIVE_TYPE_WOOD:
            return &wood;
        default:
            return nullptr;
    }
}

int lookUp(const Row* row, int grade) {
    // Keeps the index within 0..2 and a null row unread. An ice-wood upgrade at grade 2 reads
    // index 1, 800.
    if (!row || grade < 1 || grade > OperatePanelPrices::TOP_GRADE) return 0;
    return (*row)[grade - 1];
}

}  // namespace

int OperatePanelPrices::upgradeCost(DEFENSIVE_TYPE type, bool isIcewood, int grade) {
    return lookUp(rowOf(type, isIcewood, FIRE_UPGRADE, ICE_UPGRADE, WOOD_UPGRADE, ICEWOOD_UPGRADE), grade);
}

int OperatePanelPrices::refund(DEFENSIVE_TYPE type, bool isIcewood, int grade) {
    return lookUp(rowOf(type, isIcewood, FIRE_REFUND, ICE_REFUND, WOOD_REFUND, ICEWOOD_REFUND), grade);
}
