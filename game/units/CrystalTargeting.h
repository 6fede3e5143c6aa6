#pragma once

#include <vector>

// One enemy as the crystal sees it.
struct CrystalCandidate {
    float x = 0.0f;
    float y = 0.0f;
    float heightOffset = 0.0f;
    bool attacking = false;  // striking a wall or the crystal
    bool selected = false;   // the player's or the crystal's earlier choice
};

// Which enemy the crystal shoots. A chosen enemy stays chosen until it dies, so the crystal keeps
// hitting it wherever it walks; otherwise the nearest enemy that has come down far enough.
class CrystalTargeting {
  public:
    static constexpr float SEARCH_DISTANCE = 320.0f;

    // Index of the target in `enemies` (in tag order), or −1. The crystal stands at
    // (crystalX, bottomY + 150).
    static int chooseTarget(const std::vector<CrystalCandidate>& enemies, float crystalX, float bottomY);
};
