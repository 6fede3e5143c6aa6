#pragma once

// What an enemy is doing; the numbers are the ones the steering rules compare.
enum ENEMY_STATE {
    ENEMY_STATE_IDLE = 0,     // entering, not yet moving
    ENEMY_STATE_FORWARD = 1,  // walking down its lane
    ENEMY_STATE_LEFT = 2,
    ENEMY_STATE_RIGHT = 3,
    ENEMY_STATE_ATTACK = 4,  // striking a wall below or the crystal
};
