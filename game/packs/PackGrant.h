#pragma once

#include "game/packs/PackGrantResult.h"

// What confirming and declining a pack do to the player's save, the registry and the host's data
// points. Every changed value is written to its save key at once; the data point goes first.
class PackGrant {
  public:
    // The day count every timed benefit gets from one grant.
    static constexpr int BENEFIT_DAYS = 15;
    static constexpr int RENEWED_TIMES = 5;
    static constexpr int LEVELS_UNLOCKED = 10;

    static PackGrantResult confirm(int kind);
    // The registry side of declining (the tutorial offer); the opener does the rest.
    static void decline(int kind);

    static void obtainDianzan();
    // Opened from a battle in progress the stone is used at once, so nothing is stored.
    static void obtainFuhuoshu();
    // Uses one time item; false (and nothing changes) when there is none.
    static bool obtainJiashi();
    static std::vector<int> obtainJiesuo();
    static void obtainXianshitehui();
    static void obtainTililibao();
    static void obtainJinbilibao();
    static void obtainYaoshui();
    static void obtainZhadanlaile();
    static void obtainQianghushuijing();
    static bool obtainShenshuoyaoyou();
    static bool obtainShuangbeishouyi();
    static bool obtainWansheng();
    static void obtainQianghutucao();
    static void obtainDailyBundle();
    static void activateUnlimitedStamina();
    static void acceptGuide();

    // The unlimited-stamina pass can be taken once every other benefit runs and it is not on yet.
    static bool canActivateUnlimitedStamina();
};
