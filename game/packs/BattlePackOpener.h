#pragma once

class ItemManager;

// The packs the battle offers (revival stone, add time, potions, bombs), and how the battle goes on
// after each is confirmed or declined. Registered as the battle's pack opener.
class BattlePackOpener {
  public:
    // Adds the pack of `kind` to the controller's layer at `z` with `tag` (−1: untagged).
    static void open(ItemManager& items, int kind, int z, int tag);

    static void granted(ItemManager& items, int kind);
    static void declined(ItemManager& items, int kind);
};
