// The battle's pause list over a real battle of the shipped levels, driven by the menu button, touches
// and the remote's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleHudButtons.h"
#include "game/battle/GameScene.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/screens/pause/ListLayer.h"
#include "tests/game/screens/pause/ListLayerFixture.h"

namespace {

class PauseList : public ListLayerFixture {
  protected:
    static float timeScale() { return ke::Director::getInstance()->getScheduler()->getTimeScale(); }
    // Folded into seconds so that two readings can be subtracted across a minute: 1:01 and 0:59
    // give 61 - 59 = 2.
    static int clockSeconds() {
        const BattleClock& clock = items()->getClock();
        return clock.getMinutes() * 60 + clock.getSeconds();
    }
    // The character-map numbers of the panel standing within a few points of height `y`.
    std::vector<std::string> numbersAt(float y) const {
        // Numbers come in the order of the panel's children, so a task's progress reads as count,
        // then goal, such as "0", "3". Plain text labels are skipped, since they hold the tasks'
        // wording.
        std::vector<std::string> texts;
        for (const ke::Node* child : list()->getPanel()->getChildren()) {
            const auto* label = dynamic_cast<const ke::Label*>(child);
            if (label && label->isCharMap() && std::abs(label->getPositionY() - y) < 1)
                texts.push_back(label->getString());
        }
        return texts;
    }
};

// Calls the menu action directly and not openList(), which would already let the panel land: the
// start position 800 points above the centre and the missing focus frame can only be seen before
// that.
TEST_F(PauseList, TheMenuButtonDropsThePanelOverTheFrozenBattleWithContinueFocused) {
    start(3);
    seconds(2.0f);
    hud().actions().menu();
    ListLayer* shown = list();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), HudActions::PAUSE_LIST_Z);
    ASSERT_NE(shown->getPanel(), nullptr);
    EXPECT_FLOAT_EQ(shown->getPanel()->getPositionY(), VisibleRect::center().y + 800);
    EXPECT_EQ(shown->getFocusFrame(), nullptr) << "the keys wait for the panel to land";

    // Read before the panel lands, so the later comparison covers the 0.6 s of the drop as well as
    // the 3 s after it.
    const int clock = clockSeconds();
    arrive();
    EXPECT_FLOAT_EQ(shown->getPanel()->getPositionY(), VisibleRect::center().y);
    EXPECT_STREQ(shown->getFocusName(), ListLayer::LIST_CONTINE);
    ASSERT_NE(shown->getFocusFrame(), nullptr);
    EXPECT_EQ(shown->getFocusFrame()->getPosition(),
              shown->getButton(ListLayer::LIST_CONTINE)->getPosition());
    seconds(3.0f);
    EXPECT_EQ(clockSeconds(), clock) << "the clock stands under the list";

    hud().back();
    frames(1);
    // list() would return one match and hide a second one, so the scene's children are counted.
    int lists = 0;
    for (ke::Node* child : scene->getChildren()) lists += dynamic_cast<ListLayer*>(child) != nullptr;
    EXPECT_EQ(lists, 1) << "the back key opens no second list";
}

// Continue, restart and leave stand in a row. The walk presses Left at the first and Right at the
// last to show that the focus does not wrap round, and Up and Down in the middle to show that they
// do nothing. Plain and DPAD codes are mixed because both must work.
TEST_F(PauseList, LeftAndRightWalkTheButtonsAndStopAtTheEnds) {
    start(3);
    openList();
    struct Step {
        int key;
        const char* focus;
    };
    const Step steps[] = {
        {KeyCodes::LEFT, ListLayer::LIST_CONTINE},      {KeyCodes::RIGHT, ListLayer::LIST_RESTART},
        {KeyCodes::UP, ListLayer::LIST_RESTART},        {KeyCodes::DOWN, ListLayer::LIST_RESTART},
        {KeyCodes::DPAD_RIGHT, ListLayer::LIST_OUT},    {KeyCodes::RIGHT, ListLayer::LIST_OUT},
        {KeyCodes::DPAD_LEFT, ListLayer::LIST_RESTART},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_STREQ(list()->getFocusName(), step.focus) << "after key " << step.key;
        // key() runs a single frame, so the focus frame has to be on the new button at once and
        // not on its way there.
        EXPECT_EQ(list()->getFocusFrame()->getPosition(), list()->getButton(step.focus)->getPosition());
    }
}

// One way to continue, with the state the battle was in before the list opened.
struct ContinueCase {
    const char* name;
    bool speedUp;
    bool enemiesFrozen;
    int key;  // 0: the continue button is tapped
};

class PauseListContinue : public PauseList, public testing::WithParamInterface<ContinueCase> {};

TEST_P(PauseListContinue, ResumesTheBattleWithEnemiesRunningAndDoubleSpeedKept) {
    const ContinueCase& c = GetParam();
    start(3);
    seconds(2.0f);
    const BattleHudButtons& buttons = hud().buttons();
    // Taken before the list opens, as the place to which the button has to return.
    const ke::Vec2 pauseAt = buttons.pause->getPosition();
    if (c.speedUp) items()->toGameSpeed(true);
    if (c.enemiesFrozen) items()->pauseEnemy();
    openList();
    // Time runs at normal scale under the list even when the battle was at double speed; the scale
    // of 2 comes back only on continuing.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    if (c.key == 0) {
        tap(list()->getButton(ListLayer::LIST_CONTINE));
    } else {
        key(c.key);
    }
    EXPECT_EQ(list(), nullptr);
    EXPECT_FLOAT_EQ(timeScale(), c.speedUp ? 2.0f : 1.0f);
    EXPECT_EQ(items()->getIsSpeedUp(), c.speedUp);
    // Holds for the cases that froze the enemies beforehand too: continuing does not bring that
    // freeze back, unlike the double speed.
    EXPECT_FALSE(items()->getIsEnemyPaused());
    EXPECT_EQ(items()->getChildByTag(ItemManager::TAG_PAUSE_SHADE), nullptr);
    EXPECT_EQ(buttons.pause->getPosition(), pauseAt) << "the pause button is back in its place";
    EXPECT_TRUE(buttons.bomb->isEnabled());
    EXPECT_EQ(host->dataPoints().size(), 0u);

    const int clock = clockSeconds();
    // 2.1 s of battle time in each case: at double speed 2.1 / 2 = 1.05 s are run. The clock
    // counts down, so it loses two whole seconds, and the 0.1 s keeps the check off the edge of a
    // tick.
    seconds(2.1f / (c.speedUp ? 2 : 1));
    EXPECT_EQ(clockSeconds(), clock - 2) << "the clock runs again";
    EXPECT_EQ(list(), nullptr) << "the key that closed the list opened no new one";
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseListContinue,
                         testing::Values(ContinueCase{"Tapped", false, false, 0},
                                         ContinueCase{"OkAtDoubleSpeed", true, false, KeyCodes::DPAD_CENTER},
                                         ContinueCase{"BackWithEnemiesFrozen", false, true, KeyCodes::BACK},
                                         ContinueCase{"BackAtDoubleSpeedFrozen", true, true, KeyCodes::BACK}),
                         [](const testing::TestParamInfo<ContinueCase>& info) { return info.param.name; });

// A button that leaves the battle, reached by `rights` presses of Right from the focused continue
// button, with the map request it must make and whether the start-game guide is still on
// afterwards.
struct LeaveCase {
    const char* name;
    int rights;
    const char* request;
    bool startgameGuideAfter;
};

class PauseListLeave : public PauseList, public testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseListLeave, AbandonsTheAttemptForTheMap) {
    const LeaveCase& c = GetParam();
    // Switched on first, since otherwise a button that clears the flag would look the same as one
    // that leaves it alone.
    DataInit::sharedData()->updateGuideStartgame(true);
    start(3);
    seconds(1.0f);
    openList();
    // Counted after the list is up, so that only uploads made by leaving are compared.
    const int uploadsBefore = uploads();
    const int stored = DataInit::sharedData()->getUpLevelStar(3);
    for (int i = 0; i < c.rights; ++i) key(KeyCodes::RIGHT);
    key(KeyCodes::ENTER);

    // Comparing the whole list also proves that the map was asked for just once.
    EXPECT_EQ(requests(), std::vector<std::string>{c.request});
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(3), stored) << "no result is stored";
    EXPECT_EQ(host->dataPoints().size(), 0u) << "no data point is sent";
    EXPECT_EQ(DataInit::sharedData()->getIsGuideStartgame(), c.startgameGuideAfter);
    // Clearing the guide flag costs one upload: leaving gives uploadsBefore + 1, while a restart
    // keeps the flag and uploads nothing.
    EXPECT_EQ(uploads(), uploadsBefore + (c.startgameGuideAfter ? 0 : 1));
}

// The two requests name the same level and differ only in the middle number, 1 for the restart and
// 0 for leaving.
INSTANTIATE_TEST_SUITE_P(Buttons, PauseListLeave,
                         testing::Values(LeaveCase{"Restart", 1, "map:3:1:1", true},
                                         LeaveCase{"Leave", 2, "map:3:0:1", false}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// The restart button asks for a map that is not registered. The list must stay up and keep
// answering keys, which the Back press at the end shows by closing it.
TEST_F(PauseList, WithoutTheMapThePlayerStaysOnTheList) {
    withoutMap();
    start(3);
    openList();
    key(KeyCodes::RIGHT);
    key(KeyCodes::ENTER);
    ASSERT_NE(list(), nullptr) << "a frozen battle without its list could never be left";
    key(KeyCodes::BACK);
    EXPECT_EQ(list(), nullptr);
}

// The panel's three task rows stand at heights 348, 275 and 208, and each is checked by its
// height. A done task shows gou.png, an open one with a count shows task_xiexian.png between its
// numbers, and the crystal's row shows neither.
TEST_F(PauseList, TasksShowTheirMarkOrTheirProgress) {
    start(3);  // tasks: join two bars 3 times (14), build an ice bar (4), over half of the crystal
    // Done before the list opens, so that the panel is built with the second task already
    // complete.
    items()->completeTask(ReadJson::parseTask(3, 2));
    openList();
    ke::Node* panel = list()->getPanel();
    EXPECT_EQ(picturesAt(panel, "gou.png", 275), 1) << "the done second task";
    EXPECT_EQ(picturesAt(panel, "gou.png", 348), 0);
    EXPECT_EQ(picturesAt(panel, "task_xiexian.png", 348), 1);
    EXPECT_EQ(numbersAt(348), (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(picturesAt(panel, "gou.png", 208) + picturesAt(panel, "task_xiexian.png", 208), 0)
        << "the crystal's task is judged only at the win";

    std::vector<std::string> texts;
    for (ke::Node* child : panel->getChildren()) {
        auto* label = dynamic_cast<ke::Label*>(child);
        if (label && !label->isCharMap()) texts.push_back(label->getString());
    }
    // The texts come in the order of the children, not of the rows: the crystal's task first as
    // string 57, then the first task as 41 and the second as 31.
    EXPECT_EQ(texts, (std::vector<std::string>{ReadJson::parseStr(17 + 40), ReadJson::parseStr(14 + 27),
                                               ReadJson::parseStr(4 + 27)}));
}

// The first task has nothing to count, so its row carries neither mark nor numbers while it is
// open. The second is counted even with a goal of one and reads 0 of 1.
TEST_F(PauseList, TasksWithoutACountShowNothingUntilDone) {
    start(2);  // tasks: win without building wood (10), use a bomb (16)
    openList();
    ke::Node* panel = list()->getPanel();
    EXPECT_EQ(picturesAt(panel, "task_xiexian.png", 348) + picturesAt(panel, "gou.png", 348), 0);
    EXPECT_EQ(picturesAt(panel, "task_xiexian.png", 275), 1);
    EXPECT_EQ(numbersAt(275), (std::vector<std::string>{"0", "1"}));
}

// The list moves the tutorial on by time: the tasks are explained first and the continue button is
// pointed at later. Continuing has to end this part for good and set the enemies going, though
// they were frozen before the list came up.
TEST_F(PauseList, OnTheTaskTutorialTheListShowsItsStepsAndContinueEndsThePart) {
    DataInit* data = DataInit::sharedData();
    start(1);
    data->updateGuide(true);
    data->updateGuideTask(true);
    data->setGuideStep(GUIDE_TASK);
    GameScene::m_itemManager->setIsEnemyPaused(true);  // as the task step leaves the field for the list
    openList();
    const int uploadsBefore = uploads();
    // Together with the 0.6 s in openList() this is 1.1 s after the menu press: the first step is
    // reached and the second is not yet due.
    seconds(0.5f);
    EXPECT_EQ(data->getGuideStep(), GUIDE_TASK_LIST);
    EXPECT_NE(list()->getChildByTag(ListLayer::TAG_GUIDE), nullptr) << "the tasks explained";
    seconds(9.0f);
    EXPECT_EQ(data->getGuideStep(), GUIDE_TASK_CONTINUE);
    EXPECT_NE(list()->getChildByTag(ListLayer::TAG_GUIDE), nullptr) << "the continue button pointed at";

    key(KeyCodes::ENTER);  // the overlay lets only the press of its continue button through
    EXPECT_FALSE(data->getIsGuideTask());
    // Ending the part is saved with exactly one upload.
    EXPECT_EQ(uploads(), uploadsBefore + 1);
    EXPECT_FALSE(GameScene::m_itemManager->getIsEnemyPaused()) << "the battle goes on after the tour";
}

// The same flags and step as on level 1, but on level 3: only the level keeps the list from taking
// up the tutorial.
TEST_F(PauseList, OffTheTaskTutorialTheStepIsLeftAlone) {
    DataInit* data = DataInit::sharedData();
    start(3);
    data->updateGuide(true);
    data->updateGuideTask(true);
    data->setGuideStep(GUIDE_TASK);
    openList();
    // Longer than the 9.5 s in which level 1 reached its last step, so a step that was going to
    // change would have done so.
    seconds(10.0f);
    EXPECT_EQ(data->getGuideStep(), GUIDE_TASK) << "the task tutorial belongs to level 1";
    key(KeyCodes::BACK);
    // Closing the list here must not end the task part either, so that it is still open for level
    // 1.
    EXPECT_TRUE(data->getIsGuideTask());
}

}  // namespace
