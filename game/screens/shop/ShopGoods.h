#pragma once

// The shop's nine goods by grid cell (row 0 at the top): the focus name of the cell, the good's
// pictures, the purchase kind the cell's pop-up sells and its price in gold (0 for the bundles of
// the first row, which are given away).
struct ShopGood {
    const char* focusName;
    const char* picture;
    const char* namePicture;
    int kind;
    int price;
};

class ShopGoods {
  public:
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 3;

    // Null outside the grid.
    static const ShopGood* at(int row, int column);
    // The price of a purchase kind as the shop sells it; 0 for a bundle or an unknown kind.
    static int priceOf(int kind);
};
