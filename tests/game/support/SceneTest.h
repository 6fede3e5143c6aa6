#pragma once

#include <string>

#include "game/support/GameStoreTest.h"

namespace ke {
class Node;
class Scene;
}  // namespace ke

// A game test with a running scene: the Director starts afresh with the default 540 x 960 view,
// and the test advances it frame by frame at 60 frames a second.
class SceneTest : public GameStoreTest {
  protected:
    static std::string displayFixtures() { return std::string(KE_TEST_DIR) + "/fixtures/game/display"; }

    void SetUp() override;
    void TearDown() override;

    ke::Scene* scene() const { return m_scene; }
    // Runs whole frames until at least `seconds` of game time have passed.
    void advance(float seconds);
    void frame();
    // A remote key pressed in one frame and released in the next, as a player's press arrives.
    void press(int code);
    // A finger's tap on the node's place on screen, down in one frame and up in the next.
    void tap(const ke::Node* node);

  private:
    ke::Scene* m_scene = nullptr;
};
