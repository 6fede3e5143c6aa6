#pragma once

#include <string>

// How one screen leads to another. Screens open each other by the name they registered in the scene
// registry ("map:12:prep", "shop:0"), not by including each other, so every screen is built and tested
// on its own and a screen that is not there yet leaves the player where they are (with a log line)
// instead of failing the build.
class ScreenFlow {
  public:
    enum class Transition { None, Fade, MoveInFromLeft, MoveInFromRight, PageTurn };

    // Replaces the running scene with the scene `request` names; false (and a log line) when no
    // registered screen makes it.
    static bool replace(const std::string& request, Transition transition = Transition::None,
                        float seconds = 0);

    // The requests of the game's screens. Each screen registers its factory under the name and
    // reads the arguments in this order.
    static std::string title();
    // The level map of `level`'s set, scrolled to it; `openPreparation` opens the level's preparation
    // pop-up at once, `fromResult` when the map is entered from a finished level.
    static std::string levelMap(int level, bool openPreparation, bool fromResult);
    static std::string battle(int level);
    static std::string shop(int origin);
    static std::string strengthen(int origin);
    static std::string cardDraw(int origin);
};
