/*
 * Plays real Ogg fixtures through the audio engine and SDL_mixer, with SDL's dummy driver in place
 * of sound hardware so that it runs on machines without any. The fixture chooses the driver, then
 * fetches the engine, and ends it after each test so the next one starts with a new instance.
 * Music is one track that is asked about directly, while each effect is followed by the handle
 * playEffect returned, with 0 meaning that nothing plays. Separate suites cover files that cannot
 * be played and a driver that does not exist.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace ke {
namespace {

std::string fixture(const std::string& name) {
    return std::string(KE_TEST_DIR) + "/fixtures/audio/" + name;
}

const std::string kMusic = fixture("music.ogg");
const std::string kEffect = fixture("effect.ogg");

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before getInstance(): SDL looks at the variable when audio is opened, and a
        // later change would not reach a running engine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = AudioEngine::getInstance();
    }
    void TearDown() override { AudioEngine::end(); }

    // Fetched anew by a test that calls end() itself, since the old pointer belongs to the ended
    // engine.
    AudioEngine* audio = nullptr;
};

// Preloading alone must not start the music, and paused counts as not playing.
TEST_F(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    audio->preloadBackgroundMusic(kMusic);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, NamesAreFoundUnderTheResourceRoot) {
    FileUtils::getInstance()->setResourceRoot(std::string(KE_TEST_DIR) + "/fixtures");
    audio->playBackgroundMusic("audio/music.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("audio/effect.ogg"), 0u);
    // The root belongs to a shared instance, so it is dropped here to keep the fixtures folder out
    // of later tests. The checks above are EXPECTs, which let a failing run still get this far.
    FileUtils::destroyInstance();
}

TEST_F(AudioEngineTest, ReleasedMusicLoadsAgainOnTheNextPlay) {
    audio->playBackgroundMusic(kMusic, true);
    // Passing true also gives up the loaded music, so the next play has to load the same file
    // again instead of finding it ready.
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsGetTheirOwnHandles) {
    unsigned int first = audio->playEffect(kEffect, true);
    unsigned int second = audio->playEffect(kEffect, true);
    // ASSERT, because with a 0 handle the checks below would say nothing about a real effect.
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(audio->playEffect(kEffect), 0u);

    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));

    audio->pauseEffect(second);
    EXPECT_FALSE(audio->isEffectPlaying(second));
    audio->resumeEffect(second);
    EXPECT_TRUE(audio->isEffectPlaying(second));

    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_F(AudioEngineTest, PauseAndResumeAllEffects) {
    unsigned int effect = audio->playEffect(kEffect, true);
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(effect));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(effect));
}

// A handle stands for one play, not for a channel. If it were just the channel's number, stopping
// or pausing old here would silence current, which may have taken over the same channel.
TEST_F(AudioEngineTest, StaleHandleLeavesTheEffectThatReusedItsChannelAlone) {
    unsigned int old = audio->playEffect(kEffect, true);
    audio->stopEffect(old);
    unsigned int current = audio->playEffect(kEffect, true);
    audio->stopEffect(old);
    audio->pauseEffect(old);
    EXPECT_TRUE(audio->isEffectPlaying(current));
    EXPECT_FALSE(audio->isEffectPlaying(old));
}

TEST_F(AudioEngineTest, WhenEveryChannelIsBusyTheOldestEffectGivesWay) {
    std::vector<unsigned int> handles;
    // Has to stay above the number of mixer channels: with 40 or more channels nothing would give
    // way, and the check on the first handle would fail.
    for (int i = 0; i < 40; ++i) handles.push_back(audio->playEffect(kEffect, true));
    // Taking over a channel still makes a new handle, so all 40 differ and none is 0.
    EXPECT_EQ(std::set<unsigned int>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_EQ(std::count(handles.begin(), handles.end(), 0u), 0);
    EXPECT_FALSE(audio->isEffectPlaying(handles.front()));
    EXPECT_TRUE(audio->isEffectPlaying(handles.back()));
}

// Unloading takes the sound away from under the channel that plays it, so the effect has to stop
// with it. The later play needs no preload.
TEST_F(AudioEngineTest, UnloadingAnEffectStopsItAndItLoadsAgainWhenPlayed) {
    audio->preloadEffect(kEffect);
    unsigned int effect = audio->playEffect(kEffect, true);
    audio->unloadEffect(kEffect);
    EXPECT_FALSE(audio->isEffectPlaying(effect));
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect(kEffect, true)));
}

// Takes a preloaded sound out in three ways: unloaded after it was played, dropped by end()
// without ever being played, and unloaded unplayed from the next engine. The file that may fail to
// load sits among them so that end() meets it too.
TEST_F(AudioEngineTest, PreloadedEffectsPlayAndThoseNeverPlayedGoWithTheEngine) {
    audio->preloadEffect(kEffect);
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect(kEffect, true)));
    audio->unloadEffect(kEffect);
    audio->preloadEffect(kEffect);
    audio->preloadEffect(fixture("broken.ogg"));
    AudioEngine::end();
    audio = AudioEngine::getInstance();
    audio->preloadEffect(kEffect);
    audio->unloadEffect(kEffect);
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect(kEffect, true)));
}

// What a volume does is the mixer's gain: read it from the mixer, not back from the engine.
TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRangeAndSetTheMixersGain) {
    audio->playBackgroundMusic(kMusic, true);
    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(-0.5f);
    // A volume of -1 only asks and changes nothing; channel -1 means all channels, for which the
    // mixer returns the average.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(0.5f);
    // With MIX_MAX_VOLUME at 128, a quarter is 32 for music and a half is 64 for effects.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
}

TEST_F(AudioEngineTest, EndStopsEverythingAndTheNextInstanceStartsAfresh) {
    audio->playBackgroundMusic(kMusic, true);
    audio->playEffect(kEffect, true);
    AudioEngine::end();
    audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

class AudioEngineBadFileTest : public AudioEngineTest, public ::testing::WithParamInterface<std::string> {};

// Three rounds ask for the same file as music and as an effect, preloading and playing, which is
// 12 requests for a single mention in the log. The failure therefore has to be remembered across
// rounds, across both kinds and past unloadEffect().
TEST_P(AudioEngineBadFileTest, PlaysNothingAndSaysSoOnce) {
    const std::string file = GetParam();
    ::testing::internal::CaptureStderr();
    for (int attempt = 0; attempt < 3; ++attempt) {
        audio->preloadBackgroundMusic(file);
        audio->playBackgroundMusic(file, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->preloadEffect(file);
        EXPECT_EQ(audio->playEffect(file), 0u);
        audio->unloadEffect(file);
    }
    // Ends the capture before the counting, so a failed check prints to the real stderr.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    size_t mentions = 0;
    for (size_t at = logged.find(file); at != std::string::npos; at = logged.find(file, at + 1)) ++mentions;
    EXPECT_EQ(mentions, 1u) << logged;

    // A file that failed must not keep good music from playing afterwards.
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Files, AudioEngineBadFileTest,
                         ::testing::Values(fixture("missing.ogg"), fixture("broken.ogg")));

// No effect has been played on this engine, so neither number belongs to one.
TEST_F(AudioEngineTest, HandleZeroAndUnknownHandlesAreHarmless) {
    for (unsigned int handle : {0u, 12345u}) {
        audio->pauseEffect(handle);
        audio->resumeEffect(handle);
        audio->stopEffect(handle);
        EXPECT_FALSE(audio->isEffectPlaying(handle));
    }
}

// Puts the test driver back however the test ends, so that one failure cannot silence every audio
// test after it in the same process.
struct AudioDriverOverride {
    explicit AudioDriverOverride(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverOverride() {
        // Ends the engine first, so that the next getInstance() opens audio anew with the driver
        // set below.
        AudioEngine::end();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// A plain TEST, since the fixture's SetUp would already have started the engine on the dummy
// driver.
TEST(AudioEngineWithoutDevice, EverythingIsSilentAndNothingFails) {
    // Declared before the engine is fetched, so the missing driver is what it tries to open.
    AudioDriverOverride noDevice("no-such-driver");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->playEffect(kEffect, true), 0u);
    audio->setEffectsVolume(0.5f);
    // The volume is the engine's own value, kept even with no mixer to apply it to.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    audio->stopAllEffects();
}

}  // namespace
}  // namespace ke
