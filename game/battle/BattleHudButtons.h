#pragma once

namespace ke {
class Menu;
class MenuItemImage;
}  // namespace ke

// The buttons of the battle's main menu that the controller builds and the display focuses and
// presses. Any of them may be missing when its picture is.
struct BattleHudButtons {
    ke::Menu* menu = nullptr;
    ke::MenuItemImage* time = nullptr;
    ke::MenuItemImage* speed1 = nullptr;
    ke::MenuItemImage* speed2 = nullptr;
    ke::MenuItemImage* bomb = nullptr;
    ke::MenuItemImage* pause = nullptr;
    ke::MenuItemImage* resume = nullptr;
    ke::MenuItemImage* menuButton = nullptr;
};
