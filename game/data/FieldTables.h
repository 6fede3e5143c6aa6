#pragma once

#include <array>

#include "game/data/PointTable.h"

// The statistics file of each enemy type; type t reads ENEMY_JSON_FILES[t - 1].
extern const std::array<const char*, 6> ENEMY_JSON_FILES;

// Offsets from the centre of the visible area, numbered from 1.
extern const PointTable LATTICE_POSITIONS;   // the 30 lattice cells defensives stand on
extern const PointTable FRAISE_POSITIONS_1;  // 20 centres of 2 x 2 obstacles
extern const PointTable FRAISE_POSITIONS_2;  // 30 centres of single-cell obstacles
extern const PointTable FRAISE_POSITIONS_3;  // 25 centres of two-cell obstacles
