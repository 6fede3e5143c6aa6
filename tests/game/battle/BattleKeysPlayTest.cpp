#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/InputScript.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "tests/game/battle/BattleFixture.h"

// The shipped level 1, played by the checked-in key script the way the desktop program plays it:
// each frame the script's due keys go into the view, then the Director advances 1/60 s.
class BattleKeysPlay : public BattleFixture {};

TEST_F(BattleKeysPlay, LevelOneIsWonWithKeysAloneAndTheBarsStandUpgraded) {
    useResources(resourcesRoot());
    ke::InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(std::string(KE_TEST_DIR) + "/fixtures/game/scripts/battle1_keys.txt", error))
        << error;
    start(1);
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    double now = 0;
    bool quit = false;
    while (!quit) {
        for (const ke::ScriptEvent& event : script.takeDue(now)) {
            using Kind = ke::ScriptEvent::Kind;
            if (event.kind == Kind::KeyDown || event.kind == Kind::Key) view->handleKeyPressed(event.code);
            if (event.kind == Kind::KeyUp || event.kind == Kind::Key) view->handleKeyReleased(event.code);
            quit = quit || event.kind == Kind::Quit;
        }
        frames(1);
        now += STEP;
    }

    EXPECT_TRUE(items()->getIsLevelWon());
    EXPECT_EQ(items()->getAwaitedScreen(), "result:0");
    EXPECT_EQ(items()->getUpspeedCount(), 1);
    // Three fire bars across lattice row 1 (points 6, 8 and 10), the middle one upgraded once.
    std::vector<std::pair<int, int>> bars;
    for (const Defensive* bar : GameScene::m_defensiveManager->getDefensives()) {
        EXPECT_EQ(bar->getDefensiveType(), DEFENSIVE_TYPE_FIRE);
        bars.emplace_back(bar->getDefensiveLocation(), bar->getDefensiveGrade());
    }
    std::sort(bars.begin(), bars.end());
    EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{6, 1}, {8, 2}, {10, 1}}));
}
