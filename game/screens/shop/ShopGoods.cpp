/*
 * Holds the layout of the shop grid and answers two questions about it: which good stands in a
 * cell, and what a kind costs. The shop builds its cells from the same table, so the price shown
 * in a cell and the price passed to the pop-up agree.
 */
#include "game/screens/shop/ShopGoods.h"

namespace {

// Focus names are compared by identity, so each cell keeps its one constant.
constexpr const char SHOP_00[] = "shop_00";
constexpr const char SHOP_01[] = "shop_01";
constexpr const char SHOP_02[] = "shop_02";
constexpr const char SHOP_10[] = "shop_10";
constexpr const char SHOP_11[] = "shop_11";
constexpr const char SHOP_12[] = "shop_12";
constexpr const char SHOP_20[] = "shop_20";
constexpr const char SHOP_21[] = "shop_21";
constexpr const char SHOP_22[] = "shop_22";

// Rows and columns are laid out as on screen. The kinds are not in numeric order, which is why
// priceOf() has to search.
const ShopGood GOODS[ShopGoods::ROWS][ShopGoods::COLUMNS] = {
    {{SHOP_00, "prop5.png", "namebomb.png", 5, 0},
     {SHOP_01, "prop9.png", "resurrection.png", 9, 0},
     {SHOP_02, "prop8.png", "namephysical.png", 8, 0}},
    {{SHOP_10, "prop4.png", "nametime.png", 4, 2000},
     {SHOP_11, "prop1.png", "namebattery.png", 1, 600},
     {SHOP_12, "strengthen_point1.png", "namechip1.png", 6, 1200}},
    {{SHOP_20, "strengthen_point2.png", "namechip2.png", 7, 1200},
     {SHOP_21, "prop2.png", "namehp.png", 2, 600},
     {SHOP_22, "prop3.png", "nameenergy.png", 3, 600}},
};

}  // namespace

const ShopGood* ShopGoods::at(int row, int column) {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return nullptr;
    return &GOODS[row][column];
}

// Kind 4 gives 2000. A result of 0 does not tell a bundle from an unknown kind.
int ShopGoods::priceOf(int kind) {
    for (const auto& row : GOODS)
        for (const ShopGood& good : row)
            if (good.kind == kind) return good.price;
    return 0;
}
