#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desktop/InputScript.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "tests/game/battle/BattleFixture.h"

// The shipped level 1, played by a checked-in script the way the desktop program plays it: each frame
// the script's due keys and touches go into the view, then the Director advances 1/60 s.
class BattleScriptPlay : public BattleFixture {
  protected:
    void play(const std::string& scriptName) {
        useResources(resourcesRoot());
        ke::InputScript script;
        std::string error;
        ASSERT_TRUE(script.load(std::string(KE_TEST_DIR) + "/fixtures/game/scripts/" + scriptName, error))
            << error;
        start(1);
        double now = 0;
        bool quit = false;
        while (!quit) {
            for (const ke::ScriptEvent& event : script.takeDue(now)) quit = apply(event) || quit;
            frames(1);
            now += STEP;
        }
    }

    // The level is won and the three fire bars stand across lattice row 1 (points 6, 8 and 10), the
    // middle one upgraded once.
    static void expectWonWithThreeFireBars() {
        EXPECT_TRUE(items()->getIsLevelWon());
        EXPECT_EQ(items()->getAwaitedScreen(), "result:0");
        EXPECT_EQ(items()->getUpspeedCount(), 1);
        std::vector<std::pair<int, int>> bars;
        for (const Defensive* bar : GameScene::m_defensiveManager->getDefensives()) {
            EXPECT_EQ(bar->getDefensiveType(), DEFENSIVE_TYPE_FIRE);
            bars.emplace_back(bar->getDefensiveLocation(), bar->getDefensiveGrade());
        }
        std::sort(bars.begin(), bars.end());
        EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{6, 1}, {8, 2}, {10, 1}}));
    }

  private:
    // True for the script's end.
    static bool apply(const ke::ScriptEvent& event) {
        if (ke::InputScript::deliverInput(event, *ke::Director::getInstance()->getOpenGLView())) return false;
        return event.kind == ke::ScriptEvent::Kind::Quit;
    }
};

TEST_F(BattleScriptPlay, LevelOneIsWonWithKeysAlone) {
    play("battle1_keys.txt");
    expectWonWithThreeFireBars();
}

TEST_F(BattleScriptPlay, LevelOneIsWonWithTouchesAlone) {
    play("battle1_touches.txt");
    expectWonWithThreeFireBars();
}
