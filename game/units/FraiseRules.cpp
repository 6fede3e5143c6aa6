/*
 * Looks up an obstacle's figures by type 1 to 3 and works out its cells, without any state. The
 * anchor in burningCells is the first cell from occupiedCells, so the top-left cell has to stay
 * first there. Unknown types give 0 or an empty list.
 */
#include "game/units/FraiseRules.h"

#include "game/units/FieldGrid.h"

int FraiseRules::hitPoints(int type) {
    switch (type) {
        case 1:
            return 3500;
        case 2:
            return 1500;
        case 3:
            return 2000;
        default:
            return 0;
    }
}

int FraiseRules::energyPaid(int type) {
    switch (type) {
        case 1:
            return 350;
        case 2:
            return 150;
        case 3:
            return 200;
        default:
            return 0;
    }
}

// Wide types have five starting lanes in a row of six, so each full row of locations adds one:
// location 5 starts at cell 17, location 6 at 19. Cell 18 is lane 6, where a pair would spill into
// the next row.
std::vector<int> FraiseRules::occupiedCells(int type, int location) {
    // The layouts are numbered over five columns of lane pairs for the wide types.
    const int wideTopLeft = location + 12 + (location - 1) / 5;
    switch (type) {
        case 1:
            return {wideTopLeft, wideTopLeft + 1, wideTopLeft + 6, wideTopLeft + 7};
        case 2:
            return {location + 12};
        case 3:
            return {wideTopLeft, wideTopLeft + 1};
        default:
            return {};
    }
}

std::vector<int> FraiseRules::burningCells(int type, int location) {
    const std::vector<int> cells = occupiedCells(type, location);
    if (cells.empty()) return {};
    const int top = cells.front();
    const int row = FieldGrid::rowOfCell(top);
    const int lane = FieldGrid::laneOfCell(top);
    const int lanes = type == 2 ? 1 : 2;
    // Type 1 is two rows tall, so the lattice row under it lies one further down: at location 1 it
    // covers 13, 14, 19 and 20 and yields 1, 2, 13 and 14.
    const int rowBelow = type == 1 ? row : row - 1;
    std::vector<int> burning;
    for (int latticeRow : {row - 2, rowBelow}) {
        if (latticeRow < 0 || latticeRow > 5) continue;
        for (int k = lane; k < lane + lanes; ++k) burning.push_back(FieldGrid::LANES * latticeRow + k);
    }
    return burning;
}
