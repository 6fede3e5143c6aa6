#pragma once

// Makes the shop of a request (also by name, "shop:ORIGIN") and the purchase pop-up of one good, and
// dumps the shop's state.
class ShopRegistration {
  public:
    static void registerScreen();
};
