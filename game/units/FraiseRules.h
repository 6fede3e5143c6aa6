#pragma once

#include <vector>

// The arithmetic of obstacles: the field cells each type covers, its hit points, the energy it
// pays when broken, and the lattice cells whose fire burns it.
class FraiseRules {
  public:
    static int hitPoints(int type);
    static int energyPaid(int type);
    // The field cells an obstacle at `location` covers, top-left first.
    static std::vector<int> occupiedCells(int type, int location);
    // The lattice cells (6 × lattice row + lane) over the obstacle's lanes directly above and directly
    // below it: a cell of fire alone there burns it.
    static std::vector<int> burningCells(int type, int location);
};
