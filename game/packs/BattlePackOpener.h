#pragma once

class ItemManager;
class Package_pop;

// The packs the battle offers (revival stone, add time, potions, bombs), and how the battle goes on
// after each is confirmed or declined. Registered as the battle's pack opener.
class BattlePackOpener {
  public:
    // The pack of `kind`, answered to the controller, for the controller's layer.
    static Package_pop* create(ItemManager& items, int kind);

    static void granted(ItemManager& items, int kind);
    static void declined(ItemManager& items, int kind);
};
