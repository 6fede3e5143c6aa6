#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/game/battle/BattleFixture.h"
#include "tests/game/packs/UploadCount.h"

namespace ke {
class Node;
}
class BattleHud;
class ListLayer;

// A battle of the shipped levels with the real pause list behind its menu button. The level map the
// list leads to is written down (in `requests()`) instead of built.
class ListLayerFixture : public BattleFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    static BattleHud& hud();
    // Presses the battle's menu button and lets the panel land.
    void openList();
    // The pause list on the battle scene, or null.
    ListLayer* list() const;
    static void arrive() { seconds(0.6f); }

    static void key(int code);
    static void tap(ke::Node* node);
    // How many of `parent`'s children show the picture `file`, within `dy` of height `y`.
    static int picturesAt(const ke::Node* parent, const char* file, float y, float dy = 1.0f);

    static std::vector<std::string>& requests();
    // Leaves the map unregistered, as in a program built without it.
    static void withoutMap();
    int uploads() const { return uploadCount->uploads(); }

  private:
    std::unique_ptr<UploadCount> uploadCount;
};
