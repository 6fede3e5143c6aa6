#pragma once

// Makes the battle (also by name: "battle:LEVEL", levels 1..100) and the packs it offers, and dumps its
// state with the result screen's while one is up.
class BattleRegistration {
  public:
    static void registerScreen();
};
