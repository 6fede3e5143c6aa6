// The volume sliders of the title's settings panel: dragged with the mouse or a finger, turned with
// Up and Down on a switch, stored with the other settings and heard by the audio player.
#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "game/host/VolumeSettings.h"
#include "game/navigation/KeyCodes.h"
#include "game/player/Userdata.h"
#include "game/screens/title/VolumeSlider.h"
#include "tests/game/screens/title/TitleFixture.h"

namespace {

class VolumeSliderTest : public TitleFixture {
  protected:
    void SetUp() override {
        TitleFixture::SetUp();
        Userdata::sharedUserdata()->firstGame = false;
        title = showTitle();
    }
    void TearDown() override {
        // The audio player outlives the test; the next one starts at full volume again.
        ke::AudioEngine::getInstance()->setEffectsVolume(1);
        ke::AudioEngine::getInstance()->setBackgroundMusicVolume(1);
        TitleFixture::TearDown();
    }
    void openPanel() {
        title->Menu_set_up(nullptr);
        advance(0.2f);
    }
    VolumeSlider* slider(TitleControl control) const { return title->getVolumeSlider(control); }
    // A drag along the slider from `fromShare` to `toShare` of its length.
    void drag(VolumeSlider* on, float fromShare, float toShare) {
        auto pixelAt = [on](float share) {
            const ke::Vec2 world = on->convertToWorldSpace(
                ke::Vec2(share * VolumeSlider::LENGTH, on->getContentSize().height / 2));
            return view()->pointToPixel(world);
        };
        const ke::Vec2 from = pixelAt(fromShare), to = pixelAt(toShare);
        view()->handleTouchBegin(1, from.x, from.y);
        frame();
        view()->handleTouchMove(1, to.x, to.y);
        frame();
        view()->handleTouchEnd(1, to.x, to.y);
        frame();
    }
    static int storedPercent(const char* key) {
        return ke::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    WelcometoGame* title = nullptr;
};

}  // namespace

TEST_F(VolumeSliderTest, DraggingSetsTheVolumeWhichIsStoredHeardAndShownNextTime) {
    ASSERT_NE(slider(TitleControl::Sound), nullptr);
    EXPECT_EQ(slider(TitleControl::Sound)->getPercent(), 100) << "full volume until a slider is moved";
    openPanel();
    drag(slider(TitleControl::Sound), 0.9f, 0.25f);
    drag(slider(TitleControl::Music), 0.1f, 0.6f);
    EXPECT_EQ(storedPercent(VolumeSettings::SOUND_KEY), 25);
    EXPECT_EQ(storedPercent(VolumeSettings::MUSIC_KEY), 60);
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.6f);

    // From the file, not from memory: the next start shows and plays the same levels.
    ke::UserDefault::destroyInstance();
    ke::AudioEngine::getInstance()->setEffectsVolume(1);
    VolumeSettings::apply();
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getEffectsVolume(), 0.25f);
    title = showTitle();
    EXPECT_EQ(slider(TitleControl::Sound)->getPercent(), 25);
    EXPECT_EQ(slider(TitleControl::Music)->getPercent(), 60);
}

TEST_F(VolumeSliderTest, TheFoldedPanelsSlidersTakeNoTouch) {
    drag(slider(TitleControl::Music), 0.9f, 0.1f);
    EXPECT_EQ(slider(TitleControl::Music)->getPercent(), 100);
    EXPECT_EQ(storedPercent(VolumeSettings::MUSIC_KEY), -1);
}

TEST_F(VolumeSliderTest, UpAndDownOnASwitchTurnItsVolumeInTenthsWithinTheEnds) {
    press(KeyCodes::UP);
    press(KeyCodes::DPAD_CENTER);  // the panel opens
    advance(0.2f);
    press(KeyCodes::RIGHT);
    ASSERT_EQ(title->getFocus(), TitleControl::Sound);
    press(KeyCodes::UP);
    EXPECT_EQ(slider(TitleControl::Sound)->getPercent(), 100) << "no louder than full";
    for (int i = 0; i < 3; ++i) press(KeyCodes::DPAD_DOWN);
    EXPECT_EQ(slider(TitleControl::Sound)->getPercent(), 70);
    EXPECT_EQ(storedPercent(VolumeSettings::SOUND_KEY), 70);
    EXPECT_EQ(title->getFocus(), TitleControl::Sound) << "the focus stays on the switch";
    press(KeyCodes::RIGHT);
    for (int i = 0; i < 12; ++i) press(KeyCodes::DOWN);
    EXPECT_EQ(slider(TitleControl::Music)->getPercent(), 0);
    EXPECT_FLOAT_EQ(ke::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0);
    press(KeyCodes::UP);
    EXPECT_EQ(slider(TitleControl::Music)->getPercent(), 10);
    EXPECT_TRUE(title->isPanelOpen());
}
