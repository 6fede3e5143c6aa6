// The title screen played with the remote: the highlight walks the controls, OK presses what it is
// on, Back folds the panel or leaves.
#include <gtest/gtest.h>

#include "game/navigation/KeyCodes.h"
#include "game/packs/PackKinds.h"
#include "game/player/Userdata.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

// Starts with the title on screen, the panel closed and the focus on LevelSet1, which the key
// sequences below count on.
class TitleKeysTest : public TitleFixture {
  protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // Set before the title is built, since a first visit is dealt with while building it;
        // these cases play a returning player.
        Userdata::sharedUserdata()->firstGame = false;
        title = showTitle();
    }
    ke::Node* frameNode() const { return title->getFocusFrame(); }

    WelcometoGame* title = nullptr;
};

}  // namespace

TEST_F(TitleKeysTest, TheHighlightWalksTheControlsAndSitsOnFixedPointsInThePanel) {
    struct Step {
        int key;
        TitleControl focus;
        bool panelOpen;
    };
    // One continuous walk: a row starts where the last one ended. Right from the settings button
    // goes to the exit while the panel is closed, and to the sound control once OK has opened it.
    const Step walk[] = {
        {KeyCodes::UP, TitleControl::SetUp, false},
        {KeyCodes::DPAD_LEFT, TitleControl::Account, false},
        {KeyCodes::RIGHT, TitleControl::SetUp, false},
        {KeyCodes::RIGHT, TitleControl::Exit, false},
        {KeyCodes::LEFT, TitleControl::SetUp, false},
        {KeyCodes::KEYPAD_ENTER, TitleControl::SetUp, true},
        {KeyCodes::LEFT, TitleControl::SetUp, true},
        {KeyCodes::DPAD_RIGHT, TitleControl::Sound, true},
        {KeyCodes::RIGHT, TitleControl::Music, true},
        {KeyCodes::RIGHT, TitleControl::Help, true},
        {KeyCodes::LEFT, TitleControl::Music, true},
        {KeyCodes::LEFT, TitleControl::Sound, true},
        {KeyCodes::LEFT, TitleControl::SetUp, true},
        {KeyCodes::DOWN, TitleControl::LevelSet1, true},
        {KeyCodes::DPAD_RIGHT, TitleControl::LevelSet2, true},
        {KeyCodes::DPAD_UP, TitleControl::SetUp, true},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(step.key);
        press(step.key);
        EXPECT_EQ(title->getFocus(), step.focus);
        EXPECT_EQ(title->isPanelOpen(), step.panelOpen);
        const bool inPanel = step.focus == TitleControl::Sound || step.focus == TitleControl::Music ||
                             step.focus == TitleControl::Help;
        // The panel's controls are left out, because there the frame stands on fixed points
        // instead of the control's position.
        if (!inPanel) {
            EXPECT_EQ(frameNode()->getPosition(), title->getControl(step.focus)->getPosition());
        }
    }
    // Focus buttons get 60 points more each way, the panel's controls keep the frame's size.
    press(KeyCodes::RIGHT);
    // Measured on the sound control, one step right of the settings button; it must still have the
    // settings button's width plus 60.
    const ke::Size buttonFrame = frameNode()->getContentSize();
    EXPECT_EQ(buttonFrame.width, title->getControl(TitleControl::SetUp)->getContentSize().width + 60);
    // The fixed points of music and help, the two stops that follow sound.
    const ke::Vec2 points[] = {{260, 890}, {325, 890}};
    for (const ke::Vec2& point : points) {
        press(KeyCodes::RIGHT);
        EXPECT_EQ(frameNode()->getPosition(), point);
        EXPECT_EQ(frameNode()->getContentSize().width, buttonFrame.width);
    }
}

TEST_F(TitleKeysTest, TheAccountButtonOpensTheAccountPanelAndClearsTheFocusUntilTheNextKey) {
    press(KeyCodes::UP);
    press(KeyCodes::LEFT);
    press(KeyCodes::DPAD_CENTER);
    ASSERT_NE(title->getChildByName(WelcometoGame::ACCOUNT_PANEL), nullptr);
    EXPECT_EQ(title->getFocus(), TitleControl::None);
    EXPECT_FALSE(frameNode()->isVisible());
    press(KeyCodes::BACK);  // the panel takes the keys while it is up
    // Gives the panel time to leave; the ASSERT then stops the test if it is still there to take
    // the next key.
    advance(1.0f);
    ASSERT_EQ(title->getChildByName(WelcometoGame::ACCOUNT_PANEL), nullptr);
    EXPECT_EQ(title->getFocus(), TitleControl::None);
    press(KeyCodes::DOWN);
    EXPECT_EQ(title->getFocus(), TitleControl::LevelSet1);
    EXPECT_TRUE(frameNode()->isVisible());
    EXPECT_TRUE(mapRequests().empty()) << "the first key only brings the highlight back";
}

TEST_F(TitleKeysTest, OkOnTheHelpButtonOffersTheTutorialAndReturnsToTheSettingsButton) {
    press(KeyCodes::UP);
    press(KeyCodes::ENTER);
    // Three steps lead from the settings button over sound and music to help. OK has opened the
    // panel before, without which the first Right would lead to the exit.
    for (int i = 0; i < 3; ++i) press(KeyCodes::RIGHT);
    ASSERT_EQ(title->getFocus(), TitleControl::Help);
    press(KeyCodes::ENTER);
    EXPECT_EQ(openPackKind(title), PackKinds::GUIDE_OFFER);
    EXPECT_EQ(title->getFocus(), TitleControl::SetUp);
    EXPECT_FALSE(title->isPanelOpen());
}

TEST_F(TitleKeysTest, OkOnALevelSetOpensTheMap) {
    press(KeyCodes::RIGHT);
    // One Right from the first level set reaches the second, and pressing that one sets mode 2.
    press(KeyCodes::ENTER);
    ASSERT_EQ(mapRequests().size(), 1u);
    EXPECT_EQ(Userdata::sharedUserdata()->levelMode, 2);
}

TEST_F(TitleKeysTest, BackFoldsTheOpenPanelThenOffersTheGift) {
    press(KeyCodes::UP);
    press(KeyCodes::ENTER);
    press(KeyCodes::RIGHT);
    ASSERT_TRUE(title->isPanelOpen());
    // The focus is on the sound control, inside the panel, so folding must also bring it back to
    // the settings button.
    press(KeyCodes::BACK);
    EXPECT_FALSE(title->isPanelOpen());
    EXPECT_EQ(title->getFocus(), TitleControl::SetUp);
    // openPackKind gives 0 unless exactly one pack is open; the first Back is spent on the panel
    // and offers nothing.
    EXPECT_EQ(openPackKind(title), 0);
    press(KeyCodes::BACK);
    EXPECT_EQ(openPackKind(title), PackKinds::PRAISE);
    // While the gift is offered the title hears no key.
    press(KeyCodes::LEFT);
    // With the panel closed Left would lead to the account button, so an unchanged focus shows
    // that the key did not reach the title.
    EXPECT_EQ(title->getFocus(), TitleControl::SetUp);
}
