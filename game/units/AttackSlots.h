#pragma once

#include <array>
#include <vector>

// The places along the crystal's edge where enemies stand to strike it, one enemy per place.
class AttackSlots {
  public:
    static constexpr std::array<int, 23> SLOTS = {22,  45,  67,  90,  112, 135, 157, 180, 203, 225, 247, 270,
                                                  293, 315, 337, 360, 382, 405, 427, 450, 472, 495, 517};

    // The free slot nearest to x (the lower one on a tie), or −1 when every slot is taken.
    static int nearestFree(float x, const std::vector<int>& taken);
};
