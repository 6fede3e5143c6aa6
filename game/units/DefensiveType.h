#pragma once

// The three elements a bar is built of.
enum DEFENSIVE_TYPE {
    DEFENSIVE_TYPE_NONE = 0,
    DEFENSIVE_TYPE_ICE = 1,
    DEFENSIVE_TYPE_FIRE = 2,
    DEFENSIVE_TYPE_WOOD = 3,
};
