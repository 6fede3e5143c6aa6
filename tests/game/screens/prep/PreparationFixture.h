#pragma once

#include <string>

#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"

namespace ke {
class Node;
}

class InGameLayer_PopScence;
class Package_pop;

// The preparation pop-up opened by name over a plain scene that stands where the level map would,
// on the shipped pictures and data, with a host that writes down the data points.
class PreparationFixture : public SceneTest {
  protected:
    void SetUp() override;

    // Sets the save's stamina, gold and stock of props 1..4 before the pop-up reads them.
    void setSave(int stamina, int money, int battery = 0, int hp = 0, int energy = 0, int time = 0);
    // Writes every field of the save to its key, so that a reload (every upload reloads) keeps them.
    static void commitSave();
    // Opens the pop-up for `level` and lets it slide in.
    InGameLayer_PopScence* open(int level);
    // Key down in one frame, up in the next.
    // A tap on a node, through the view's touch input.
    void tap(ke::Node* node);
    // The pop-up still on the scene, if any.
    InGameLayer_PopScence* popup() const;
    // The gift pack open over the pop-up, if any.
    Package_pop* pack() const;
    static int stored(const std::string& key);

    RecordingHostBridge host;
};
