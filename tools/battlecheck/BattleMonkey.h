#pragma once

#include <random>

#include "engine/base/Vec2.h"

namespace ke {
class Node;
}

// A player who knows nothing: touches anywhere (often on whatever button is on screen), drags across
// the lattice, presses random remote keys, and sometimes lets the battle's bars win for it. Its own
// generator never draws from the game's, so a battle's seed decides the game's draws alone.
class BattleMonkey {
  public:
    explicit BattleMonkey(unsigned seed);

    // The inputs of one frame, given to the view before the frame runs.
    void act();
    // Kills an enemy now and then, as strong bars would: battles reach their wins and their ends.
    void help();

    std::mt19937& random() { return m_random; }
    // This player's save has the crystal at its top grade, so its battles tend to run out of time.
    bool strongCrystal() const { return m_strongCrystal; }

  private:
    enum class Gesture { NONE, DRAG };

    int roll(int below);
    bool chance(double p);
    ke::Vec2 anyPoint();
    ke::Vec2 somethingOnScreen();
    void tap(const ke::Vec2& at);
    void pressKey();
    void press(int key);
    void startDrag();
    void continueDrag();

    std::mt19937 m_random;
    double m_kills;
    bool m_strongCrystal;
    Gesture m_gesture = Gesture::NONE;
    ke::Vec2 m_at;
    float m_step = 0;
    int m_framesLeft = 0;
};
