// The result screen of a won level, laid over a real battle and driven by touches and the remote's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/data/ReadJson.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/player/Userdata.h"
#include "game/screens/result/GameEnd.h"
#include "tests/game/screens/result/GameEndFixture.h"

namespace {

using Points = std::vector<std::vector<int>>;

// An empty subclass gives these cases a suite name of their own; all helpers and the battle come
// from the shared fixture.
class GameEndWon : public GameEndFixture {};

// Two finished tasks make two stars, and the result is already stored while the screen still
// stands at x 540, before arrive() has brought it to 0. Storing therefore doesn't wait for the
// slide, but the focus is only checked after it.
TEST_F(GameEndWon, SlidesInStoresTheResultAndFocusesTheNextLevel) {
    const int money = Userdata::sharedUserdata()->money;
    start(3);
    // Read after start(), so that uploads made while the battle was set up don't count towards the
    // one expected below.
    const int uploadsBefore = uploads();
    for (int n = 1; n <= 2; ++n) items()->completeTask(ReadJson::parseTask(3, n));
    items()->reduceCrystalHp(1);
    endBattle(GAME_END_WON);
    GameEnd* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), GameEnd::Z_ORDER);
    EXPECT_FLOAT_EQ(screen->getPositionX(), 540);

    EXPECT_EQ(screen->getWinResult().stars, 2);
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(3), 2);
    // 0 means open but without stars; a level that is still locked reads 5, as the win without
    // stars below shows for level 8.
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(4), 0);
    // 448 is 560 x 0.8, in line with level 4 in WinRecordTest, where two stars pay 580 x 0.8 =
    // 464.
    EXPECT_EQ(Userdata::sharedUserdata()->money, money + 448);
    EXPECT_EQ(resultPoints(), (Points{{9004, 3, 1}, {9006, 3, 2}}));
    EXPECT_EQ(uploads(), uploadsBefore + 1) << "the stored result goes to the cloud at once";

    arrive();
    EXPECT_FLOAT_EQ(screen->getPositionX(), 0);
    ASSERT_STREQ(screen->getFocusName(), GameEnd::END_NEXT);
    ASSERT_NE(screen->getFocusFrame(), nullptr);
    // The frame has to stand on the focused button, not merely carry its name, so both positions
    // are compared, with a small tolerance for float arithmetic.
    const ke::Vec2 frame = screen->getFocusFrame()->getPosition();
    const ke::Vec2 next = screen->getButton(GameEnd::END_NEXT)->getPosition();
    EXPECT_NEAR(frame.x, next.x, 0.01);
    EXPECT_NEAR(frame.y, next.y, 0.01);
    EXPECT_EQ(items()->getAwaitedScreen(), "result:0") << "the battle stays frozen under it";
}

// One screen takes all the steps, so each row starts from the focus the row before it left. From
// next the walk goes to restart, then back, where a further Left and an Up change nothing; two
// Rights return to next, and a third stays there.
TEST_F(GameEndWon, LeftAndRightWalkTheButtonsAndStopAtTheEnds) {
    finish(3, GAME_END_WON, 1);
    arrive();
    struct Step {
        int key;
        const char* focus;
    };
    // Plain arrow codes and their D-pad twins are mixed on purpose: both must move the same focus.
    const Step steps[] = {
        {KeyCodes::LEFT, GameEnd::END_RESTART},  {KeyCodes::DPAD_LEFT, GameEnd::END_BACK},
        {KeyCodes::LEFT, GameEnd::END_BACK},     {KeyCodes::UP, GameEnd::END_BACK},
        {KeyCodes::RIGHT, GameEnd::END_RESTART}, {KeyCodes::DPAD_RIGHT, GameEnd::END_NEXT},
        {KeyCodes::RIGHT, GameEnd::END_NEXT},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_STREQ(result()->getFocusName(), step.focus) << "after key " << step.key;
    }
}

// One way out of the screen. The task count matters because a win without any finished task leaves
// the next level locked, which changes where the next button leads.
struct ButtonCase {
    int tasks;
    int lefts;  // presses of the left key from the next button
    const char* request;
    int gameLevel;
};

// googletest needs the parameter interface in the fixture class itself, so the button cases get a
// class beside GameEndWon.
class GameEndWonButtons : public GameEndFixture, public testing::WithParamInterface<ButtonCase> {};

TEST_P(GameEndWonButtons, TheFocusedButtonPressedWithOkLeadsOn) {
    const ButtonCase& c = GetParam();
    finish(3, GAME_END_WON, c.tasks);
    arrive();
    for (int i = 0; i < c.lefts; ++i) key(KeyCodes::LEFT);
    // The key goes straight to the view here, since the test has to look at the requests between
    // the press and the release.
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    view->handleKeyPressed(KeyCodes::DPAD_CENTER);
    frames(1);
    EXPECT_TRUE(requests().empty()) << "the press lands on the key's release";
    view->handleKeyReleased(KeyCodes::DPAD_CENTER);
    frames(1);
    // Comparing the whole list also proves that a single press and release asks for just one
    // screen.
    EXPECT_EQ(requests(), std::vector<std::string>{c.request});
    EXPECT_EQ(DataInit::sharedData()->getGameLevel(), c.gameLevel);
}

// In the request the level comes first, then 1 for its preparation or 0 for the map alone; the
// last case adds a further 1 for the unlock offer. The level in the request and the stored game
// level must agree, even when level 4 is still locked. The name function yields Case0 to Case3, as
// googletest accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameEndWonButtons,
    testing::Values(ButtonCase{1, 2, "map:3:0:1", 3},     // back: the map at this level
                    ButtonCase{1, 1, "map:3:1:1", 3},     // retry: this level's preparation
                    ButtonCase{1, 0, "map:4:1:1", 4},     // next: the next level's preparation
                    ButtonCase{0, 0, "map:4:0:1:1", 4}),  // next, still locked: the map offering its unlock
    [](const testing::TestParamInfo<ButtonCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(GameEndWon, BackUploadsTheSaveReportsThePressAndLeavesOnlyOnce) {
    finish(7, GAME_END_WON, 1);
    arrive();
    // Read after the slide, so the upload made when the win was stored is left out and only the
    // one caused by leaving is counted.
    const int uploadsBefore = uploads();
    // Back pressed twice within one frame: the screen is already on its way out at the second.
    ke::GLView* view = ke::Director::getInstance()->getOpenGLView();
    for (int i = 0; i < 2; ++i) {
        view->handleKeyPressed(KeyCodes::BACK);
        view->handleKeyReleased(KeyCodes::BACK);
    }
    frames(1);
    // The same form as the back button's request for level 3, map:3:0:1, so the key and the button
    // lead to the same place.
    EXPECT_EQ(requests(), std::vector<std::string>{"map:7:0:1"});
    EXPECT_EQ(uploads(), uploadsBefore + 1);
    // Only the last point is compared, because the points of the win itself stand before it in the
    // list.
    EXPECT_EQ(resultPoints().back(), (std::vector<int>{9010, -1, -1}));
}

// Three finished tasks and an untouched crystal count as 4 stars, one above the three that can be
// earned singly. The title then stands in for the row of stars, so neither their backgrounds nor
// the stars may appear.
TEST_F(GameEndWon, APerfectWinShowsNoSeparateStarsAndMarksTheFullCrystal) {
    finish(12, GAME_END_WON, 3);
    GameEnd* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getWinResult().stars, 4);
    EXPECT_EQ(pictures(screen, "end_win_perfect_title.png"), 1);
    EXPECT_EQ(pictures(screen, "end_star_bg.png") + pictures(screen, "end_star.png"), 0);
    EXPECT_EQ(pictures(screen->getRewardPanel(), "manxue.png"), 1);
    EXPECT_EQ(pictures(screen->getRewardPanel(), "gou.png"), 3);
    const std::vector<std::string> shown = numbers(screen);
    // The gold, 12 x 50 + 500 = 1100, is looked for among all numbers on the screen, so the test
    // doesn't depend on the order of the labels.
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(12 * 50 + 500)), shown.end());
}

TEST_F(GameEndWon, EarnedStarsArriveOneByOneAndUnfinishedTasksShowTheirCount) {
    // Level 1: build a wood wall (done), join two bars (not yet), keep half the crystal (not judged).
    finish(1, GAME_END_WON, 1, true);
    GameEnd* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(pictures(screen, "end_win_title.png"), 1);
    EXPECT_EQ(pictures(screen, "end_star_bg.png"), 3);
    // Three backgrounds but one star: the empty places stay visible on an ordinary win, unlike on
    // a perfect one.
    EXPECT_EQ(pictures(screen, "end_star.png"), 1);
    EXPECT_EQ(pictures(screen->getRewardPanel(), "gou.png"), 1);
    EXPECT_EQ(pictures(screen->getRewardPanel(), "task_xiexian.png"), 1);
    // The unfinished task contributes both labels, 0 and 1. The finished task shows its check
    // instead, and the task that isn't judged adds neither a number nor a check.
    EXPECT_EQ(numbers(screen->getRewardPanel()), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(pictures(screen->getRewardPanel(), "manxue.png"), 0);
}

// The reward panel's rim: its cream face runs 12 points in from the picture's edges.
constexpr float PANEL_RIM = 12;

// Recognises a picture by its texture, which relies on the cache handing out the same texture for
// the same file. A node that is no sprite gives false.
bool shows(const ke::Node* node, const char* file) {
    const auto* sprite = dynamic_cast<const ke::Sprite*>(node);
    return sprite && sprite->getTexture() == ke::TextureCache::getInstance()->addImage(file);
}

// Serves the failure messages only: it names a child by its known picture, or else by its text, so
// that a failing box can be found.
std::string nameOf(const ke::Node* node) {
    for (const char* file : {"gou.png", "manxue.png", "task_xiexian.png"})
        if (shows(node, file)) return file;
    const auto* label = dynamic_cast<const ke::Label*>(node);
    return label ? "label \"" + label->getString() + "\"" : "a node";
}

TEST_F(GameEndWon, EveryTaskRowCheckAndStampStaysInsideTheRewardPanelAndTheStampCoversNoCheck) {
    // Level 12 won with every task and an untouched crystal: three rows, three checks and the stamp.
    finish(12, GAME_END_WON, 3);
    const ke::Node* panel = result()->getRewardPanel();
    ASSERT_NE(panel, nullptr);
    const ke::Size size = panel->getContentSize();
    // Children's boxes are in the panel's own coordinates, so the allowed area starts at (12, 12)
    // and loses 12 points on either side, 24 in each direction.
    const ke::Rect inside(PANEL_RIM, PANEL_RIM, size.width - 2 * PANEL_RIM, size.height - 2 * PANEL_RIM);
    std::vector<ke::Rect> checks;
    const ke::Node* stamp = nullptr;
    for (const ke::Node* child : panel->getChildren()) {
        const ke::Rect box = child->getBoundingBox();
        // For an upright box it is enough that the lower left and upper right corners are inside;
        // the other two then are as well.
        EXPECT_TRUE(inside.containsPoint(box.origin) &&
                    inside.containsPoint(ke::Vec2(box.getMaxX(), box.getMaxY())))
            << nameOf(child) << " runs past the panel's rim";
        if (shows(child, "gou.png")) checks.push_back(box);
        if (shows(child, "manxue.png")) stamp = child;
    }
    ASSERT_NE(stamp, nullptr);
    // Without the exact count the loop below would pass on an empty list.
    ASSERT_EQ(checks.size(), 3u);
    for (const ke::Rect& check : checks)
        EXPECT_FALSE(stamp->getBoundingBox().intersectsRect(check)) << "the stamp covers a check mark";
}

// Level 55 is the fifth of the second set, 55 - 50 = 5. The set shows in the first number instead:
// 9005 and 9007 take the place of 9004 and 9006.
TEST_F(GameEndWon, TheSecondSetReportsTheLevelWithinItsSet) {
    finish(55, GAME_END_WON, 2, true);
    EXPECT_EQ(resultPoints(), (Points{{9005, 5, 1}, {9007, 5, 2}}));
}

TEST_F(GameEndWon, AWinWithoutStarsReportsNoGrade) {
    finish(7, GAME_END_WON, 0, true);
    // The win itself is still reported; only the second point, which carries the grade, is left
    // out.
    EXPECT_EQ(resultPoints(), (Points{{9004, 7, 1}}));
    EXPECT_EQ(DataInit::sharedData()->getUpLevelStar(8), 5);
}

// Level 50 ends the first set, so there is no next button and the focus falls to restart. The
// title is requested by the end of arrive() without any key being pressed.
TEST_F(GameEndWon, TheLastLevelOfTheFirstSetHasNoNextAndLeavesForTheTitle) {
    finish(50, GAME_END_WON, 1);
    GameEnd* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getButton(GameEnd::END_NEXT), nullptr);
    arrive();
    EXPECT_STREQ(screen->getFocusName(), GameEnd::END_RESTART);
    EXPECT_EQ(requests(), std::vector<std::string>{"title"});
}

TEST_F(GameEndWon, TheLastLevelStaysWhileATutorialStepIsShown) {
    finish(50, GAME_END_WON, 1);
    // A bare node is enough, since the screen can only know it by its tag. It must be added before
    // arrive(), because that is when level 50 would otherwise leave.
    result()->addChild(ke::Node::create(), GameEnd::TAG_GUIDE, GameEnd::TAG_GUIDE);
    arrive();
    EXPECT_TRUE(requests().empty());
}

// Level 100 also lacks a next level, but unlike level 50 it waits for the player. Right has
// nowhere to go from restart, while Left still reaches back.
TEST_F(GameEndWon, TheVeryLastLevelKeepsTheRetryFocusedAndTheKeysWithinTwoButtons) {
    finish(100, GAME_END_WON, 1);
    arrive();
    EXPECT_TRUE(requests().empty()) << "only the first set's last level leaves on its own";
    EXPECT_STREQ(result()->getFocusName(), GameEnd::END_RESTART);
    key(KeyCodes::RIGHT);
    EXPECT_STREQ(result()->getFocusName(), GameEnd::END_RESTART);
    key(KeyCodes::LEFT);
    EXPECT_STREQ(result()->getFocusName(), GameEnd::END_BACK);
}

}  // namespace
