/*
 * Defines the file names and point grids that are looked up by number. Numbers run along a row
 * first: in LATTICE_POSITIONS, number 7 is the second row's second point, (-90, 145).
 */
#include "game/data/FieldTables.h"

const std::array<const char*, 6> ENEMY_JSON_FILES = {
    "enemy/Enemy1_JG.json", "enemy/Enemy2_JF.json", "enemy/Enemy3_JS.json",
    "enemy/Enemy4_YG.json", "enemy/Enemy5_YF.json", "enemy/Enemy6_YS.json",
};

// Built during static initialisation, so globals in other source files must not read these tables
// from their constructors.
const PointTable LATTICE_POSITIONS({-180, -90, 0, 90, 180}, {235, 145, 55, -35, -125, -215});
const PointTable FRAISE_POSITIONS_1({-180, -90, 0, 90, 180}, {145, 55, -35, -125});
// Six columns here, so number 7 already starts the second row, at (-225, 100).
const PointTable FRAISE_POSITIONS_2({-225, -135, -45, 45, 135, 225}, {190, 100, 10, -80, -170});
const PointTable FRAISE_POSITIONS_3({-180, -90, 0, 90, 180}, {190, 100, 10, -80, -170});
