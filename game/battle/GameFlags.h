#pragma once

// Freezing or unfreezing a part of the battle.
enum GAME_FLAG {
    GAME_FLAG_PAUSE = 0,
    GAME_FLAG_RESUME = 1,
};

// How a level ended, for the result screen.
enum GAME_END_TYPE {
    GAME_END_WON = 0,
    GAME_END_LOST = 1,
};
