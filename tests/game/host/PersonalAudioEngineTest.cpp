/*
 * Plays cues through the shared PersonalAudioEngine and watches the result in the engine below it.
 * A cue number is turned into a file path, and the sound and music switches held by DataInit
 * decide whether it is played. The return value tells the outcomes apart: above 0 for an effect
 * that plays, -1 for an effect while effects are off, and 0 for a cue with no file or for music
 * while music is off.
 */
#include "game/host/PersonalAudioEngine.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "game/data/DataInit.h"
#include "game/support/GameStoreTest.h"

namespace {

class PersonalAudioEngineTest : public GameStoreTest {
  protected:
    void SetUp() override {
        GameStoreTest::SetUp();
        // A screen tested before in the same process may have left its music playing.
        ke::AudioEngine::end();
        // SDL's dummy driver needs no sound device. It is chosen before a test plays anything,
        // because SDL reads the variable when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useResources(std::string(KE_TEST_DIR) + "/fixtures/game/audio");
    }
    void TearDown() override {
        ke::AudioEngine::end();
        GameStoreTest::TearDown();
    }

    PersonalAudioEngine* sound() { return PersonalAudioEngine::sharedEngine(); }
    bool musicPlaying() { return ke::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
};

TEST_F(PersonalAudioEngineTest, EveryCueHasItsFile) {
    struct Case {
        int cue;
        const char* path;
    };
    // Samples of the table with both of its ends: 30 is the last cue with a file, while 31 and -1
    // lie just outside and give an empty path.
    const Case cases[] = {
        {0, "music/background.ogg"},
        {1, "music/background2.ogg"},
        {2, "music/enemy_die.ogg"},
        {3, "music/line_destory.ogg"},
        {9, "music/button2.ogg"},
        {17, "music/warning.ogg"},
        {18, "music/small_explosion.ogg"},
        {27, "music/getgold.ogg"},
        {30, "music/timeup.ogg"},
        {31, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sound()->getPath(c.cue), c.path) << "cue " << c.cue;
    EXPECT_EQ(PersonalAudioEngine::getName2("star"), "music/star.ogg");
    EXPECT_EQ(PersonalAudioEngine::getName3("star"), "music/star.wav");
}

TEST_F(PersonalAudioEngineTest, EffectsOffSilencesEveryEffectCueButNotMusic) {
    DataInit::sharedData()->updateSoundEffect(false);
    // Cues 0 and 1 are the two background tracks, so the effects start at 2.
    for (int cue = 2; cue < PersonalAudioEngine::CUE_COUNT; ++cue)
        EXPECT_EQ(sound()->playMusic(cue), -1) << "cue " << cue;
    // Playing by path must obey the switch just as playing by cue does.
    EXPECT_EQ(sound()->playEffect("music/enemy_die.ogg"), -1);
    sound()->playMusic(MUSIC_BACKGROUND);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(PersonalAudioEngineTest, MusicOffKeepsTheMusicStillButEffectsPlay) {
    DataInit::sharedData()->updateSoundBackground(false);
    // Music that is switched off returns 0, unlike an effect that is switched off, which returns
    // -1.
    EXPECT_EQ(sound()->playMusic(MUSIC_BACKGROUND), 0);
    EXPECT_EQ(sound()->playMusic(MUSIC_BACKGROUND2), 0);
    EXPECT_FALSE(musicPlaying());
    EXPECT_GT(sound()->playMusic(MUSIC_ENEMY_DIE), 0);
    EXPECT_GT(sound()->playMusic(MUSIC_TIMEUP), 0);
}

TEST_F(PersonalAudioEngineTest, CuesOutsideTheTablePlayNothing) {
    // One cue just past the end, one far past it and one below zero; none may start the music
    // either.
    for (int cue : {31, 99, -1}) {
        EXPECT_EQ(sound()->playMusic(cue), 0) << "cue " << cue;
        EXPECT_FALSE(musicPlaying());
    }
}

TEST_F(PersonalAudioEngineTest, BattleMusicReplacesTheTitleMusic) {
    sound()->playMusic(MUSIC_BACKGROUND);
    ASSERT_TRUE(musicPlaying());
    // The second track starts without a stop in between, and music must still be playing
    // afterwards.
    sound()->playMusic(MUSIC_BACKGROUND2);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(PersonalAudioEngineTest, PreloadedGroupsStillPlayAndMissingFilesStaySilent) {
    sound()->preload1();
    sound()->preload2();
    sound()->preload3();
    sound()->preload4();
    // Preloading must leave a cue with a file playable, giving a positive result.
    EXPECT_GT(sound()->playMusic(MUSIC_ENEMY_DIE), 0);
    EXPECT_EQ(sound()->playMusic(MUSIC_WARNING), 0);  // no file: the engine plays nothing
}

TEST_F(PersonalAudioEngineTest, VolumesReachTheEngine) {
    // Creates the shared engine before the starting volume is read.
    sound();
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    // The two volumes differ, so setters that were mixed up would be noticed.
    sound()->setBackgroundMusicVolume(0.25f);
    sound()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
}

}  // namespace
