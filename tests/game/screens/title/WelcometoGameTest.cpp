// The title screen on the shipped pictures: what building it does to the save, the settings panel
// and its switches, the two level sets and the ways out.
#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "game/data/DataInit.h"
#include "game/layout/VisibleRect.h"
#include "game/navigation/KeyCodes.h"
#include "game/navigation/MorvikMenu.h"
#include "game/packs/PackKinds.h"
#include "game/player/Userdata.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

class WelcometoGameTest : public TitleFixture {
  protected:
    // The cast gives null for a control that is no menu item, and the tests use the result
    // unchecked. Call it only for controls such as Sound and Music, which are menu items.
    static ke::MenuItem* item(WelcometoGame* title, TitleControl control) {
        return dynamic_cast<ke::MenuItem*>(title->getControl(control));
    }
    // A missing key yields `byDefault`, so callers pass the opposite of the value they expect. A
    // choice that was never written then fails the check instead of passing by luck.
    static bool stored(const char* key, bool byDefault) {
        return ke::UserDefault::getInstance()->getBoolForKey(key, byDefault);
    }
    // Calls the handler that the button would call, without a tap. The handler toggles, so on a
    // panel already open this would fold it. The slide takes 0.15 s, which is 9 frames; 0.2 s runs
    // 12 and leaves the panel out with its controls enabled.
    void openPanel(WelcometoGame* title) {
        title->Menu_set_up(nullptr);
        advance(0.2f);
    }
};

}  // namespace

TEST_F(WelcometoGameTest, FirstVisitStartsTheTutorialAndLaterVisitsDoNot) {
    ASSERT_TRUE(Userdata::sharedUserdata()->firstGame);
    WelcometoGame* title = showTitle();
    EXPECT_FALSE(Userdata::sharedUserdata()->firstGame);
    // The default is true, so this holds only if building the title wrote false to the store.
    EXPECT_FALSE(stored("firstgame", true));
    EXPECT_TRUE(DataInit::sharedData()->getIsGuide());
    EXPECT_TRUE(title->isScheduled(&WelcometoGame::toGuideTipsEnterSelect));
    advance(0.5f);
    EXPECT_FALSE(title->isScheduled(&WelcometoGame::toGuideTipsEnterSelect)) << "the step is due after 0.5 s";

    // Drops the singletons and reads the save from the store again, so the second title has to
    // learn from the stored flag, not from memory, that this is no first visit.
    restartGame();
    WelcometoGame* again = showTitle();
    EXPECT_FALSE(again->isScheduled(&WelcometoGame::toGuideTipsEnterSelect));
    EXPECT_FALSE(DataInit::sharedData()->getIsGuide()) << "the tutorial does not resume by itself";
}

TEST_F(WelcometoGameTest, BuildingLaysTheScreenOutAndTellsTheHost) {
    // Starts from the other set, so that the 1 expected below can only come from building the
    // title.
    Userdata::sharedUserdata()->levelMode = 2;
    WelcometoGame* title = showTitle();
    EXPECT_EQ(Userdata::sharedUserdata()->levelMode, 1);
    EXPECT_EQ(host.count("changeBg"), 1);
    EXPECT_NE(ke::AnimationCache::getInstance()->getAnimation("crystal_explosion_one_anim"), nullptr);

    const ke::Vec2 c = VisibleRect::center();
    ke::Node* set1 = title->getControl(TitleControl::LevelSet1);
    EXPECT_EQ(set1->getPosition(), c + ke::Vec2(-146, -270));
    EXPECT_EQ(title->getControl(TitleControl::LevelSet2)->getPosition(), c + ke::Vec2(146, -270));
    EXPECT_EQ(title->getControl(TitleControl::Exit)->getPosition(),
              VisibleRect::rightTop() + ke::Vec2(-50, -70));
    EXPECT_EQ(title->getPanel()->getPosition(), VisibleRect::leftTop() + ke::Vec2(-60, -70));

    // The frame starts on the first level set, 15 points larger each way.
    EXPECT_EQ(title->getFocus(), TitleControl::LevelSet1);
    ke::Node* frame = title->getFocusFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getPosition(), set1->getPosition());
    EXPECT_EQ(frame->getContentSize().width, set1->getContentSize().width + 15);
    EXPECT_EQ(frame->getContentSize().height, set1->getContentSize().height + 15);

    // Disabled and switched off are two things: in the folded panel both switches refuse input,
    // yet neither carries the off mark, because the sounds themselves are on.
    EXPECT_FALSE(item(title, TitleControl::Sound)->isEnabled());
    EXPECT_FALSE(item(title, TitleControl::Music)->isEnabled());
    EXPECT_FALSE(title->hasOffMark(TitleControl::Sound));
    EXPECT_FALSE(title->hasOffMark(TitleControl::Music));
    EXPECT_TRUE(openPacks(title).empty());
}

TEST_F(WelcometoGameTest, TheDailyBundleIsOfferedOnANewDayWhileItsDaysLast) {
    struct Case {
        int days;
        int daysLater;
        bool offered;
    };
    // A new day uses up one day before the offer is decided. With 3 days left, 2 remain and the
    // bundle is offered; with 1 left, 0 remain and nothing is offered; 0 stays 0 and does not go
    // below it.
    const Case cases[] = {{3, 2, true}, {1, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Userdata* save = Userdata::sharedUserdata();
        save->remainingDays[1] = c.days;
        // Any day number other than today's counts as a new day. The first title has to bring it
        // up to date, or the second one below would offer the bundle again.
        save->yday = ke::Clock::dayOfYear() - 1;
        WelcometoGame* title = showTitle();
        EXPECT_EQ(save->remainingDays[1], c.daysLater);
        // openPackKind gives 0 when the title shows no pack.
        EXPECT_EQ(openPackKind(title), c.offered ? PackKinds::DAILY : 0);
        // The same day again offers nothing.
        EXPECT_EQ(openPackKind(showTitle()), 0);
    }
}

TEST_F(WelcometoGameTest, TheSecondFlagChangesNothingAndOnlyTheMusicFlagStartsTheMusic) {
    ke::AudioEngine* audio = ke::AudioEngine::getInstance();
    struct Case {
        // Function pointers carry no default arguments, so each case wraps its call in a lambda
        // without captures. That way the calls with no argument and with one argument go through
        // the real defaults.
        WelcometoGame* (*create)();
        bool music;
    };
    const Case cases[] = {
        {[] { return WelcometoGame::CreateScene(); }, false},
        {[] { return WelcometoGame::CreateScene(false, true); }, false},
        {[] { return WelcometoGame::CreateScene(true); }, true},
        {[] { return WelcometoGame::CreateScene(true, false); }, true},
        {[] { return WelcometoGame::CreateScene(true, true); }, true},
    };
    for (const Case& c : cases) {
        // The audio player is shared by all cases. Without this stop, music started by the third
        // case would still play in the fourth and fifth, and they would pass even if their own
        // titles started nothing.
        audio->stopBackgroundMusic();
        WelcometoGame* title = c.create();
        ASSERT_NE(title, nullptr);
        // No frame runs between creating the title and this check, so the music has to start
        // during creation.
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.music);
        EXPECT_EQ(title->getFocus(), TitleControl::LevelSet1);
    }
    audio->stopBackgroundMusic();
}

TEST_F(WelcometoGameTest, ThePanelSlidesOutEnablesItsControlsAndFoldsBack) {
    WelcometoGame* title = showTitle();
    const ke::Vec2 folded = title->getPanel()->getPosition();
    title->Menu_set_up(nullptr);
    EXPECT_TRUE(title->isPanelOpen());
    EXPECT_FALSE(item(title, TitleControl::Sound)->isEnabled()) << "usable only once the panel is out";
    advance(0.15f);
    // The open panel stands 300 points to the right of its folded place.
    EXPECT_EQ(title->getPanel()->getPosition(), folded + ke::Vec2(300, 0));
    EXPECT_TRUE(item(title, TitleControl::Sound)->isEnabled());
    EXPECT_TRUE(item(title, TitleControl::Music)->isEnabled());

    title->Menu_set_up(nullptr);
    EXPECT_FALSE(title->isPanelOpen());
    // Folding is not the mirror of opening: the controls go off at once, before the panel has
    // moved, while on the way out they come on only at the end of the slide.
    EXPECT_FALSE(item(title, TitleControl::Sound)->isEnabled());
    EXPECT_EQ(title->getFocus(), TitleControl::SetUp);
    advance(0.15f);
    EXPECT_EQ(title->getPanel()->getPosition(), folded);
}

TEST_F(WelcometoGameTest, FoldingWhileThePanelStillSlidesOutLeavesItFoldedAndItsControlsOff) {
    WelcometoGame* title = showTitle();
    const ke::Vec2 folded = title->getPanel()->getPosition();
    title->Menu_set_up(nullptr);
    // 0.05 s is 3 of the 9 frames of the slide, so the second call catches the panel on its way
    // out. The 0.3 s after it last longer than a whole slide, which gives a leftover end of the
    // opening time to enable the controls wrongly.
    advance(0.05f);
    title->Menu_set_up(nullptr);
    advance(0.3f);
    EXPECT_EQ(title->getPanel()->getPosition(), folded);
    EXPECT_FALSE(item(title, TitleControl::Sound)->isEnabled());
    EXPECT_FALSE(item(title, TitleControl::Music)->isEnabled());
}

TEST_F(WelcometoGameTest, TheFoldedHelpButtonUnderTheAccountButtonTakesNoTap) {
    WelcometoGame* title = showTitle();
    // A real tap at the button's place on screen, since the question is which of two overlapping
    // buttons gets it. Calling the handler directly would not show that.
    tap(title->getControl(TitleControl::Account));
    ke::Node* account = title->getChildByName(WelcometoGame::ACCOUNT_PANEL);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(openPackKind(title), 0) << "no tutorial offer from the hidden help button";
    account->removeFromParent();

    openPanel(title);
    // The counterpart of the check above: with the panel out, the same button does answer. The 0
    // before therefore came from the folded panel and not from a button that never works.
    tap(title->getControl(TitleControl::Help));
    EXPECT_EQ(openPackKind(title), PackKinds::GUIDE_OFFER);
}

TEST_F(WelcometoGameTest, EachSwitchTurnsItsSoundOffAndOnAndKeepsTheChoice) {
    // One choice lives in several places: the DataInit registry, the title's own copy, the save's
    // field and the store under `key`. The member pointers let one loop check for both switches
    // that they agree after each tap.
    struct Switch {
        TitleControl control;
        bool (DataInit::*registry)() const;
        bool (WelcometoGame::*copy)() const;
        bool Userdata::*field;
        const char* key;
    };
    const Switch switches[] = {
        {TitleControl::Sound, &DataInit::getIsSoundEffect, &WelcometoGame::getSoundOn, &Userdata::soundOn,
         "sound_on"},
        {TitleControl::Music, &DataInit::getIsSoundBackground, &WelcometoGame::getMusicOn, &Userdata::musicOn,
         "music_on"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(titleControlName(s.control));
        WelcometoGame* title = showTitle();
        openPanel(title);
        const int uploadsBefore = uploads();
        // The first tap turns the sound off and the second turns it on again, so the list must
        // start with false. Ending on true also leaves the sound on.
        for (bool on : {false, true}) {
            tap(title->getControl(s.control));
            EXPECT_EQ((DataInit::sharedData()->*s.registry)(), on);
            EXPECT_EQ(title->hasOffMark(s.control), !on);
            EXPECT_EQ((title->*s.copy)(), on);
            EXPECT_EQ(Userdata::sharedUserdata()->*s.field, on);
            EXPECT_EQ(stored(s.key, !on), on);
        }
        // Two taps, two uploads: each change is sent on its own, not gathered until the panel
        // folds.
        EXPECT_EQ(uploads(), uploadsBefore + 2);
    }
}

TEST_F(WelcometoGameTest, MusicSwitchedOffStopsTheTrackAtOnceAndOnStartsItAgain) {
    WelcometoGame* title = showTitle(true);
    ke::AudioEngine* audio = ke::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    title->Menu_music(nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    title->Menu_music(nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The player outlives this test, so the track is stopped by hand before the next one begins.
    audio->stopBackgroundMusic();
}

TEST_F(WelcometoGameTest, SoundsSwitchedOffBeforeStartShowTheirMarks) {
    // Must come before showTitle: the marks are set while the title is built, from what the
    // registry holds then.
    DataInit::sharedData()->updateSoundEffect(false);
    WelcometoGame* title = showTitle();
    EXPECT_TRUE(title->hasOffMark(TitleControl::Sound));
    EXPECT_FALSE(title->hasOffMark(TitleControl::Music));
    // Opening the panel enables the switches but must not clear the mark of a sound that is still
    // off.
    openPanel(title);
    EXPECT_TRUE(title->hasOffMark(TitleControl::Sound));
    DataInit::sharedData()->updateSoundBackground(false);
    EXPECT_TRUE(showTitle()->hasOffMark(TitleControl::Music));
}

TEST_F(WelcometoGameTest, ALevelSetOpensTheMapAtItsLastLevelOrAtLevelOneInTheTutorial) {
    struct Case {
        TitleControl set;
        bool tutorial;
        int levelMode;
        const char* request;
    };
    // The request begins with the level to open. The first set uses the last level, 12, and the
    // second uses 63. With the tutorial on, the first set ignores the 12 and asks for level 1,
    // while the second still asks for 63.
    const Case cases[] = {
        {TitleControl::LevelSet1, false, 1, "12:0:0"},
        {TitleControl::LevelSet2, false, 2, "63:0:0"},
        {TitleControl::LevelSet1, true, 1, "1:0:0"},
        // The tutorial only walks the first set.
        {TitleControl::LevelSet2, true, 2, "63:0:0"},
    };
    // A first visit would turn the tutorial on by itself while the title is built and overrule the
    // `tutorial` value of the case.
    Userdata::sharedUserdata()->firstGame = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        DataInit* data = DataInit::sharedData();
        data->setLastLevel(12);
        data->setLastUpLevel(63);
        data->updateGuide(c.tutorial);
        // Set again for each case, because the third one uses the flag up.
        data->updateGuideEnterSelect(true);
        mapRequests().clear();
        WelcometoGame* title = showTitle();
        tap(title->getControl(c.set));
        ASSERT_EQ(mapRequests().size(), 1u);
        EXPECT_EQ(mapRequests()[0], c.request);
        EXPECT_EQ(Userdata::sharedUserdata()->levelMode, c.levelMode);
        // Of the four cases only the third, the tutorial on the first set, clears the flag. In the
        // fourth the tutorial is on too, but the step stays pending because the player went to the
        // other set.
        EXPECT_EQ(data->getIsGuideEnterSelect(), !(c.tutorial && c.set == TitleControl::LevelSet1));
        // Pressed again while the map moves in: one map only.
        title->Menu_intothegame(title->getControl(c.set));
        EXPECT_EQ(mapRequests().size(), 1u);
        // Time for the change to the map to go through, after which the title is no longer the
        // running scene.
        advance(0.4f);
        EXPECT_NE(ke::Director::getInstance()->getRunningScene(), title);
    }
}

TEST_F(WelcometoGameTest, ExitWithoutPraiseOffersTheGiftWhichPlaysOnOrQuits) {
    Userdata* save = Userdata::sharedUserdata();
    save->firstGame = false;
    WelcometoGame* title = showTitle();
    const int money = save->money;
    title->Menu_exit(nullptr);
    advance(0.5f);
    ASSERT_EQ(openPackKind(title), PackKinds::PRAISE);
    press(KeyCodes::ENTER);
    EXPECT_EQ(save->money, money + 2000);
    EXPECT_TRUE(save->praise);
    ASSERT_EQ(mapRequests().size(), 1u) << "taking the gift starts the game";
    EXPECT_EQ(mapRequests()[0], "1:0:0");
    advance(0.5f);

    // Taking the gift set `praise`, and with it Exit would ask for confirmation instead of
    // offering the gift. Clearing it brings the offer back for the second half.
    save->praise = false;
    WelcometoGame* declined = showTitle();
    declined->Menu_exit(nullptr);
    advance(0.5f);
    ASSERT_EQ(openPackKind(declined), PackKinds::PRAISE);
    // Makes sure the title is still running under the offer, so that the end of the game below is
    // the work of BACK and not of Exit itself.
    ASSERT_EQ(ke::Director::getInstance()->getRunningScene(), declined);
    press(KeyCodes::BACK);
    frame();
    EXPECT_TRUE(ke::Director::getInstance()->isEnded()) << "declining the gift leaves the game";
}

TEST_F(WelcometoGameTest, AMousePlayerLeavesThroughExitAndTheCrossOfTheGift) {
    Userdata* save = Userdata::sharedUserdata();
    save->firstGame = false;
    WelcometoGame* title = showTitle();
    // Kept to compare at the end: accepting would add 2000, so an unchanged amount proves that the
    // cross did not count as taking the gift.
    const int money = save->money;
    tap(title->getControl(TitleControl::Exit));
    advance(0.5f);
    const auto packs = openPacks(title);
    ASSERT_EQ(packs.size(), 1u);
    ASSERT_EQ(packs[0]->getKind(), PackKinds::PRAISE);
    tap(packs[0]->getCloseButton());
    frame();
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
    EXPECT_EQ(save->money, money) << "leaving takes no gift";
    EXPECT_TRUE(mapRequests().empty());
}

TEST_F(WelcometoGameTest, TheHelpDialogsCrossDeclinesTheTutorialLikeBack) {
    // Without this the first visit would start the tutorial by itself, and the checks below could
    // not tell whether the cross declined it.
    Userdata::sharedUserdata()->firstGame = false;
    WelcometoGame* title = showTitle();
    openPanel(title);
    tap(title->getControl(TitleControl::Help));
    advance(0.5f);
    const auto packs = openPacks(title);
    ASSERT_EQ(packs.size(), 1u);
    ASSERT_EQ(packs[0]->getKind(), PackKinds::GUIDE_OFFER);
    tap(packs[0]->getCloseButton());
    EXPECT_FALSE(DataInit::sharedData()->getIsGuide());
    EXPECT_TRUE(openPacks(title).empty());
    EXPECT_FALSE(title->isScheduled(&WelcometoGame::toGuideTipsEnterSelect));
    // The same cross on the parting gift ends the game; on the tutorial offer it only closes the
    // dialog.
    EXPECT_FALSE(ke::Director::getInstance()->isEnded());
}

TEST_F(WelcometoGameTest, ExitWithPraiseUploadsAsksToConfirmAndArmsEveryTutorial) {
    Userdata::sharedUserdata()->praise = true;
    // No start-button step under the parting gift: the tutorial would take the OK key.
    DataInit::sharedData()->updateGuideEnterSelect(false);
    WelcometoGame* title = showTitle();
    DataInit* data = DataInit::sharedData();
    // Cleared so that the loop below proves something: these two flags, and the start-button flag
    // cleared above, have to be set again by Menu_exit.
    data->updateGuideBomb(false);
    data->updateGuideGate(false);
    const int uploadsBefore = uploads();
    title->Menu_exit(nullptr);
    // The upload and the flags are checked before any answer is given, so both happen when Exit is
    // pressed and do not wait for the confirmation.
    EXPECT_EQ(uploads(), uploadsBefore + 1);
    EXPECT_EQ(openPackKind(title), PackKinds::EXIT);
    for (bool (DataInit::*flag)() const :
         {&DataInit::getIsGuide, &DataInit::getIsGuideBomb, &DataInit::getIsGuideTask,
          &DataInit::getIsGuideEnterSelect, &DataInit::getIsGuideGate, &DataInit::getIsGuideStartgame,
          &DataInit::getIsGuideYaoshui})
        EXPECT_TRUE((data->*flag)());
    advance(0.5f);
    press(KeyCodes::DPAD_CENTER);
    frame();
    EXPECT_TRUE(ke::Director::getInstance()->isEnded());
}

TEST_F(WelcometoGameTest, HelpFoldsThePanelOffersTheTutorialAndRestartsItFromTheMap) {
    Userdata::sharedUserdata()->firstGame = false;
    WelcometoGame* title = showTitle();
    DataInit* data = DataInit::sharedData();
    // Any level above 1 would do; it shows that asking for help sets the last level back to 1.
    data->setLastLevel(20);
    data->updateGuideEnterSelect(false);
    openPanel(title);
    title->Menu_wenhao(nullptr);
    EXPECT_FALSE(title->isPanelOpen());
    EXPECT_EQ(openPackKind(title), PackKinds::GUIDE_OFFER);
    // The step, its flag and the level are already reset while the offer is still open. Accepting
    // it with ENTER then leaves the tutorial on and its first step scheduled.
    EXPECT_TRUE(data->getIsGuideEnterSelect());
    EXPECT_EQ(data->getGuideStep(), GUIDE_ENTER);
    EXPECT_EQ(data->getLastLevel(), 1);
    advance(0.5f);
    press(KeyCodes::ENTER);
    EXPECT_TRUE(data->getIsGuide());
    EXPECT_TRUE(title->isScheduled(&WelcometoGame::toGuideTipsEnterSelect));
}
