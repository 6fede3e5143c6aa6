#pragma once

// Lets a host program start a battle by name ("battle:LEVEL", levels 1..100) and dump its state, and
// opens the battle's gift packs.
class BattleRegistration {
  public:
    static void registerBattle();
};
