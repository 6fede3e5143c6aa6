/*
 * Keeps the two volumes as whole percentages in UserDefault and hands them to ke::AudioEngine as
 * gains from 0 to 1. The setters write the store and the player together, hearMusic() touches only
 * the player, and apply() copies the store to the player.
 */
#include "game/host/VolumeSettings.h"

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {

// Clamped on reading as well, since the stored number need not come from the setters: 250 reads as
// 100 and -5 as 0.
int stored(const char* key) {
    return std::clamp(ke::UserDefault::getInstance()->getIntegerForKey(key, VolumeSettings::FULL), 0,
                      VolumeSettings::FULL);
}

float gain(int percent) {
    // The cast comes before the division, so 35 gives 0.35; dividing two ints would give 0 for
    // everything below 100.
    return static_cast<float>(percent) / VolumeSettings::FULL;
}

}  // namespace

int VolumeSettings::music() {
    return stored(MUSIC_KEY);
}

int VolumeSettings::sound() {
    return stored(SOUND_KEY);
}

void VolumeSettings::setMusic(int percent) {
    percent = std::clamp(percent, 0, FULL);
    ke::UserDefault::getInstance()->setIntegerForKey(MUSIC_KEY, percent);
    ke::AudioEngine::getInstance()->setBackgroundMusicVolume(gain(percent));
}

void VolumeSettings::setSound(int percent) {
    percent = std::clamp(percent, 0, FULL);
    ke::UserDefault::getInstance()->setIntegerForKey(SOUND_KEY, percent);
    ke::AudioEngine::getInstance()->setEffectsVolume(gain(percent));
}

// Until setMusic() is called, music() still returns the old level, and apply() would bring that
// level back.
void VolumeSettings::hearMusic(int percent) {
    ke::AudioEngine::getInstance()->setBackgroundMusicVolume(gain(std::clamp(percent, 0, FULL)));
}

void VolumeSettings::apply() {
    ke::AudioEngine::getInstance()->setBackgroundMusicVolume(gain(music()));
    ke::AudioEngine::getInstance()->setEffectsVolume(gain(sound()));
}
