#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/GameFlags.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/packs/UploadCount.h"

namespace ke {
class Node;
}
class GameEnd;

// A battle of the shipped levels brought to its end, with the real result screen laid over it. The
// screens it leads to are written down (in `requests()`) instead of built.
class GameEndFixture : public BattleFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts `level`, completes its first `tasks` tasks (1 or 2; 3 also earns the crystal's star),
    // and ends it.
    void finish(int level, GAME_END_TYPE type, int tasks = 0, bool crystalTouched = false);
    // Ends the running battle with its result screen of `type`.
    static void endBattle(GAME_END_TYPE type);
    // The result screen on the battle scene, or null.
    GameEnd* result() const;
    // Long enough for the screen to slide in and take the remote's keys.
    static void arrive() { seconds(0.8f); }

    static void key(int code);
    static void tap(ke::Node* node);
    // The level result and result-button data points sent, in order.
    std::vector<std::vector<int>> resultPoints() const;
    // How many of `parent`'s children show the picture `file`.
    static int pictures(const ke::Node* parent, const char* file);
    // The texts of `parent`'s character-map labels.
    static std::vector<std::string> numbers(const ke::Node* parent);

    // The screens asked for, as "name:argument" ("title" for the title screen).
    static std::vector<std::string>& requests();
    int uploads() const { return uploadCount->uploads(); }

  private:
    std::unique_ptr<UploadCount> uploadCount;
};
