// The gift-pack notice board on the shipped pictures: its marks for the running benefits, the
// packs it opens and how they refresh it, its grid of buttons on the remote, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/ScreenFlow.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/board/NoticeBoardRegistration.h"
#include "game/screens/board/NoticeLayer.h"
#include "game/support/SceneTest.h"
#include "tests/game/host/RecordingHostBridge.h"
#include "tests/game/packs/UploadCount.h"

namespace {

// Puts the board on the test scene with the real resources and counts the uploads made through
// `host`. Tests act on the save, the buttons or the remote's keys, let time pass, and then read
// the board's state.
class NoticeLayerTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        useResources(resourcesRoot());
        uploadCount = std::make_unique<UploadCount>(host);
    }
    void TearDown() override {
        // Goes before the base tears down and while `host`, from which it was made, still exists.
        uploadCount.reset();
        SceneTest::TearDown();
    }

    // Field and key together: every upload reads the save back from the store first.
    static void setDays(int benefit, int days) {
        Userdata::sharedUserdata()->remainingDays[benefit] = days;
        ke::UserDefault::getInstance()->setIntegerForKey(
            "the_remaining_days_value_" + std::to_string(benefit), days);
    }
    static void setUnlimitedStamina() {
        Userdata::sharedUserdata()->infinitePhysical = true;
        ke::UserDefault::getInstance()->setBoolForKey("Infinite_physical", true);
    }
    // Half a second lets the slide-in finish, so tests start with a settled board. The scene holds
    // it; a test that looks at the board after closing it must retain it first.
    NoticeLayer* open() {
        NoticeLayer* board = NoticeLayer::create();
        scene()->addChild(board, 10);
        advance(0.5f);
        return board;
    }
    // A confirmed pack can still be a child while it closes; skipping it keeps a test from taking
    // it for a newly opened one. Null when no pack is open.
    static Package_pop* packOn(NoticeLayer* board) {
        for (ke::Node* child : board->getChildren())
            if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing()) return pack;
        return nullptr;
    }
    // Taps `button` and confirms its pack with the remote.
    void buy(NoticeLayer* board, int button) {
        board->getButton(button)->activate();
        advance(0.5f);
        // A failure here leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(packOn(board), nullptr);
        press(KeyCodes::ENTER);
        advance(0.5f);
    }
    // Not for buttons 3 and 5: they have no days background, and the null would be dereferenced.
    static bool daysShown(NoticeLayer* board, int button) {
        return board->getDaysBackground(button)->isVisible() && board->getDaysLabel(button)->isVisible();
    }

    // Declared before `uploadCount`, which is made from it, and so destroyed after it.
    RecordingHostBridge host;
    std::unique_ptr<UploadCount> uploadCount;
};

TEST_F(NoticeLayerTest, WithNoBenefitRunningNothingIsMarked) {
    NoticeLayer* board = open();
    for (int button = 1; button <= NoticeLayer::BUTTONS; ++button) {
        SCOPED_TRACE(button);
        ASSERT_NE(board->getButton(button), nullptr);
        EXPECT_FALSE(board->getLight(button)->isVisible());
        EXPECT_FALSE(board->isLightTurning(button));
        // These two have no days display at all, so null is expected rather than a hidden node.
        if (button == 3 || button == 5) {
            EXPECT_EQ(board->getDaysBackground(button), nullptr);
        } else {
            EXPECT_FALSE(board->getDaysBackground(button)->isVisible());
            EXPECT_FALSE(board->getDaysLabel(button)->isVisible());
        }
    }
    EXPECT_EQ(board->getFocus(), NoticeLayer::LIBAO_5);
    EXPECT_FLOAT_EQ(board->getPositionY(), 0) << "slid in and settled";
}

TEST_F(NoticeLayerTest, RunningBenefitsShowTheirLightsAndDays) {
    // The save is filled before the board is built, so this tests what the board reads on opening,
    // not a later refresh.
    setDays(1, 3);
    setDays(3, 15);
    setDays(4, 12);
    setUnlimitedStamina();
    NoticeLayer* board = open();
    // Indexed by button - 1. Benefits 1, 3 and 4 have days left and the stamina flag lights button
    // 5; benefit 2 has none, so only the second entry is false.
    const bool turning[] = {true, false, true, true, true};
    for (int button = 1; button <= NoticeLayer::BUTTONS; ++button)
        EXPECT_EQ(board->isLightTurning(button), turning[button - 1]) << "button " << button;
    EXPECT_TRUE(daysShown(board, 1));
    EXPECT_EQ(board->getDaysLabel(1)->getString(), "3");
    EXPECT_FALSE(daysShown(board, 2));
    EXPECT_TRUE(daysShown(board, 4));
    EXPECT_EQ(board->getDaysLabel(4)->getString(), "12");
    EXPECT_FLOAT_EQ(board->getLight(5)->getScale(), 1.3f);
    // The light has been turning since the board opened, so only the difference counts: 360
    // degrees in 2 s makes 90 in the next 0.5 s, with 2 degrees of leeway for frame steps.
    const float angle = board->getLight(1)->getRotation();
    advance(0.5f);
    EXPECT_NEAR(board->getLight(1)->getRotation() - angle, 90, 2) << "a turn every 2 s";
}

TEST_F(NoticeLayerTest, EachButtonOpensItsPackOnTheBoard) {
    NoticeLayer* board = open();
    // Indexed by button - 1, so button 3 opens kind 8, which is also the only one to carry the
    // notice board's opener mark.
    const int kinds[] = {13, 14, 8, 16, 17};
    for (int button = 1; button <= NoticeLayer::BUTTONS; ++button) {
        SCOPED_TRACE(button);
        board->getButton(button)->activate();
        Package_pop* pack = packOn(board);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getKind(), kinds[button - 1]);
        EXPECT_EQ(pack->hasOpenerMark(PACK_FROM_NOTICE_BOARD), button == 3);
        EXPECT_EQ(pack->getLocalZOrder(), NoticeLayer::PACK_Z);
        // Otherwise packOn would find this pack again on the next pass, being the earlier child.
        pack->removeFromParent();
    }
}

TEST_F(NoticeLayerTest, ABenefitBoughtHereIsMarkedAtOnce) {
    NoticeLayer* board = open();
    buy(board, 2);
    EXPECT_EQ(Userdata::sharedUserdata()->remainingDays[2], 15);
    EXPECT_TRUE(daysShown(board, 2));
    EXPECT_EQ(board->getDaysLabel(2)->getString(), "15");
    EXPECT_TRUE(board->isLightTurning(2));

    // The new 15 days are added to the 15 still running, giving 30, instead of starting the count
    // again.
    buy(board, 2);
    EXPECT_EQ(board->getDaysLabel(2)->getString(), "30");
    EXPECT_EQ(board->getLight(2)->getNumberOfRunningActions(), 1) << "a second grant does not spin it faster";
}

TEST_F(NoticeLayerTest, TheGoldPackAndTheStaminaPassLightTheirButtons) {
    NoticeLayer* board = open();
    buy(board, 3);
    EXPECT_EQ(Userdata::sharedUserdata()->remainingDays[3], 15);
    EXPECT_TRUE(board->isLightTurning(3));
    // Button 5 follows the stamina flag and not the days, so the gold pack leaves it dark.
    EXPECT_FALSE(board->isLightTurning(5));

    // Benefits 1 to 4 are all running when the pass is bought, and it must still be granted and
    // light its own button.
    for (int benefit = 1; benefit <= 4; ++benefit) setDays(benefit, 5);
    buy(board, 5);
    EXPECT_TRUE(Userdata::sharedUserdata()->infinitePhysical);
    EXPECT_TRUE(board->isLightTurning(5));
}

TEST_F(NoticeLayerTest, TheRemoteWalksTheGridAlwaysIntoTheFirstColumnOfAnotherRow) {
    NoticeLayer* board = open();
    struct Step {
        int key;
        const char* focus;
    };
    // The walk shows three rows: buttons 1 and 2 with the cross, button 5 alone, then 3 and 4. A
    // key that leads off the grid leaves the focus alone, as UP does on the cross. Each step
    // starts from the focus the one before it left, so the order matters.
    const Step steps[] = {
        {KeyCodes::RIGHT, NoticeLayer::LIBAO_5},      {KeyCodes::UP, NoticeLayer::LIBAO_1},
        {KeyCodes::RIGHT, NoticeLayer::LIBAO_2},      {KeyCodes::RIGHT, NoticeLayer::GUANBI_ANNIU},
        {KeyCodes::RIGHT, NoticeLayer::GUANBI_ANNIU}, {KeyCodes::UP, NoticeLayer::GUANBI_ANNIU},
        {KeyCodes::DOWN, NoticeLayer::LIBAO_5},       {KeyCodes::DOWN, NoticeLayer::LIBAO_3},
        {KeyCodes::DPAD_RIGHT, NoticeLayer::LIBAO_4}, {KeyCodes::DOWN, NoticeLayer::LIBAO_4},
        {KeyCodes::DPAD_UP, NoticeLayer::LIBAO_5},    {KeyCodes::LEFT, NoticeLayer::LIBAO_5},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(board->getFocus(), step.focus) << "after key " << step.key << " to " << step.focus;
    }
    press(KeyCodes::DPAD_CENTER);
    ASSERT_NE(packOn(board), nullptr);
    // The walk ended on button 5, whose pack is kind 17.
    EXPECT_EQ(packOn(board)->getKind(), 17) << "OK taps the focused button";
}

TEST_F(NoticeLayerTest, ArrowReleasesAlsoReachTheScreenBelow) {
    NoticeLayer* board = open();
    std::vector<int> below;
    auto* keys = ke::EventListenerKeyboard::create();
    keys->onKeyReleased = [&below](int code, ke::Event*) { below.push_back(code); };
    // Tied to the scene under the board, so `below` collects the releases that the board did not
    // keep to itself.
    ke::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene());
    press(KeyCodes::UP);
    press(KeyCodes::DPAD_CENTER);
    EXPECT_EQ(below, std::vector<int>{KeyCodes::UP});
    // The centre key opened this pack; it has to go so that BACK reaches the board. BACK must not
    // get through either, so the list still holds just the one UP.
    packOn(board)->removeFromParent();
    press(KeyCodes::BACK);
    EXPECT_EQ(below, std::vector<int>{KeyCodes::UP});
}

TEST_F(NoticeLayerTest, BackUploadsAtOnceAndSlidesTheBoardAway) {
    NoticeLayer* board = open();
    // The closed board leaves its parent, which would drop the last reference; this one keeps it
    // readable until the release at the end.
    board->retain();
    const int before = uploadCount->uploads();
    press(KeyCodes::BACK);
    // Checked before any time passes: the upload belongs to the key press, not to the end of the
    // slide.
    EXPECT_EQ(uploadCount->uploads(), before + 1);
    EXPECT_TRUE(board->isClosing());
    press(KeyCodes::BACK);
    EXPECT_EQ(uploadCount->uploads(), before + 1) << "closing once";
    advance(0.5f);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_FLOAT_EQ(board->getPositionY(), 1000);
    board->release();
}

TEST_F(NoticeLayerTest, TheCrossClosesTheBoardAsBackDoesByTouchAndByTheRemote) {
    for (bool byRemote : {false, true}) {
        SCOPED_TRACE(byRemote ? "remote" : "touch");
        NoticeLayer* board = open();
        board->retain();
        const int before = uploadCount->uploads();
        if (byRemote) {
            // From button 5, where the focus starts, UP goes to button 1 and two RIGHTs pass
            // button 2 to the cross.
            press(KeyCodes::UP);
            press(KeyCodes::RIGHT);
            press(KeyCodes::RIGHT);
            ASSERT_EQ(board->getFocus(), NoticeLayer::GUANBI_ANNIU);
            press(KeyCodes::ENTER);
        } else {
            tap(board->getCloseButton());
        }
        EXPECT_TRUE(board->isClosing());
        // Closing must not open a pack as well, by the key or by the tap.
        EXPECT_EQ(packOn(board), nullptr);
        EXPECT_EQ(uploadCount->uploads(), before + 1);
        advance(0.5f);
        EXPECT_EQ(board->getParent(), nullptr);
        board->release();
    }
}

TEST_F(NoticeLayerTest, OpensByItsRequestOverAScreen) {
    // The fixture registers no screens, so the request would have nothing to open without this.
    NoticeBoardRegistration::registerScreen();
    ke::Node* board = ScreenFlow::open(NoticeBoardRequest{}, scene(), 10);
    ASSERT_NE(dynamic_cast<NoticeLayer*>(board), nullptr);
    EXPECT_EQ(board->getParent(), scene());
    EXPECT_EQ(board->getLocalZOrder(), 10);
}

}  // namespace
