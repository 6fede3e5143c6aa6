#pragma once

#include <functional>

class ItemManager;

// The screens the battle opens on top of itself: the packs of the shop's offers (add time, revival
// stone, bombs, potions), the result screen and the pause list. They are built apart from the battle;
// each registers how it opens here. A screen that nobody registered is not opened: the battle stays
// frozen where it would have opened it, and says so in the log.
class BattleScreens {
  public:
    // Adds a pack of `kind` to the controller's layer at `z` with `tag` (a tag of −1 leaves it untagged).
    using PackOpener = std::function<void(ItemManager& items, int kind, int z, int tag)>;
    // Adds the result screen of `endType` to the battle scene.
    using ResultOpener = std::function<void(ItemManager& items, int endType)>;

    static void setPackOpener(PackOpener opener);
    static void setResultOpener(ResultOpener opener);

    static void openPack(ItemManager& items, int kind, int z, int tag);
    static void openResult(ItemManager& items, int endType);
};
