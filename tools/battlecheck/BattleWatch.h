#pragma once

#include <string>
#include <vector>

#include "game/battle/BattleState.h"

class GameScene;

// What a battle shows at one moment, read from its nodes and its save rather than from its state.
struct BattleLook {
    BattleState::Phase phase = BattleState::Phase::PLAYING;
    bool resumeShown = false;   // the resume button stands where the pause button stood
    bool enemiesStand = false;  // the enemies' layer is paused
    int clockSeconds = 0;
    int crystal = 0;
    bool won = false;
    int offers = 0;  // packs open on the battle and not on their way out
    bool list = false;
    bool result = false;
    bool guide = false;
    int bombs = 0;
    int potions = 0;
    int energy = 0;
    int barsPlaced = 0;
    int upgrades = 0;

    static BattleLook of(GameScene& battle);
    // Nothing but the player's own pause could freeze the enemies now.
    bool nothingElseFreezes() const;
    // Everything the player sees says the battle goes on, and so does its phase.
    bool inPlay() const;
};

// The rules a battle must keep after every frame, whatever the player does: the pause button shows
// what the battle does, the clock stands after the end and under an offer, one offer at a time, a won
// level is stored before the battle can be left, energy never below 0, and nothing spent or built
// outside play.
class BattleWatch {
  public:
    BattleWatch(GameScene& battle, int level);

    void beforeInputs();
    void afterInputs();
    void afterFrame(int frame);
    // The battle scene has gone; `dataPoints` are all the game sent.
    void left(int frame, const std::vector<std::vector<int>>& dataPoints);

    // Every frame that broke a rule counts once per rule broken.
    int count() const { return m_count; }
    // Each rule broken, in the order first broken: how often and from which frame.
    std::vector<std::string> violations() const;
    bool everWon() const { return m_everWon; }

  private:
    void violated(int frame, const std::string& what);
    void checkSpending(int frame, const BattleLook& from, const BattleLook& to, const char* when);

    GameScene& m_battle;
    int m_level;
    BattleLook m_before;
    BattleLook m_afterInputs;
    bool m_everWon = false;
    struct Broken {
        std::string what;
        int firstFrame;
        int times;
    };
    int m_count = 0;
    std::vector<Broken> m_broken;
};
