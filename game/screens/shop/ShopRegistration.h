#pragma once

// Lets other screens open the shop by name ("shop:ORIGIN") and the purchase pop-up
// ("purchase:KIND"), lets the time-item pack sell its item through that pop-up, and dumps the
// shop's state.
//
// ORIGIN: 0 (or nothing) from the level map; a level 1..100 from that level's preparation pop-up,
// which the map re-opens when the shop closes; -1 from the result screen.
class ShopRegistration {
  public:
    static constexpr int FROM_RESULT = -1;

    static void registerScreen();
};
