/*
 * Turns a cue number into a sound file and plays it through ke::AudioEngine, as a looping track
 * for cues 0 and 1 and as a one-shot effect for the rest. The first call of sharedEngine() builds
 * the single instance and fills the path table, which playing and preloading then index.
 * DataInit's two switches are asked at every play, so a change counts from the next sound on.
 */
#include "game/host/PersonalAudioEngine.h"

#include "engine/platform/AudioEngine.h"
#include "game/data/DataInit.h"
#include "game/host/VolumeSettings.h"

namespace {

PersonalAudioEngine* s_sharedEngine = nullptr;

// The index is the cue number, so the order must follow MUSIC_TYPE: entry 8, "button", is
// MUSIC_BUTTON. One name too few would leave a null pointer at the end for init() to pass to
// getName(); one too many does not compile.
const std::array<const char*, PersonalAudioEngine::CUE_COUNT> CUE_NAMES = {
    "background",      "background2",   "enemy_die",   "line_destory", "fire_wood",  "ice_fire",
    "wood_ice",        "line_put",      "button",      "button2",      "button3",    "upgrade",
    "explosion",       "attack_far",    "attack_near", "victory",      "shoot",      "warning",
    "small_explosion", "big_explosion", "fired",       "freezed",      "get_energy", "gameover",
    "bad_move",        "celebrate",     "star",        "getgold",      "time",       "start",
    "timeup",
};

// Cue 17 belongs to no group: it loads on its first use.
const std::array<int, 2> START_EFFECTS = {MUSIC_BUTTON2, MUSIC_BUTTON3};
const std::array<int, 4> PRELOAD1 = {MUSIC_ENEMY_DIE, MUSIC_LINE_DESTORY, MUSIC_FIRE_WOOD, MUSIC_ICE_FIRE};
const std::array<int, 5> PRELOAD2 = {MUSIC_WOOD_ICE, MUSIC_LINE_PUT, MUSIC_BUTTON, MUSIC_GET_ENERGY,
                                     MUSIC_BAD_MOVE};
const std::array<int, 7> PRELOAD3 = {MUSIC_UPGRADE, MUSIC_EXPLOSION, MUSIC_ATTACK_FAR, MUSIC_ATTACK_NEAR,
                                     MUSIC_VICTORY, MUSIC_STAR,      MUSIC_START};
const std::array<int, 10> PRELOAD4 = {
    MUSIC_SHOOT,    MUSIC_SMALL_EXPLOSION, MUSIC_BIG_EXPLOSION, MUSIC_FIRED, MUSIC_FREEZED,
    MUSIC_GAMEOVER, MUSIC_CELEBRATE,       MUSIC_GETGOLD,       MUSIC_TIME,  MUSIC_TIMEUP};

bool isMusic(int cue) {
    return cue == MUSIC_BACKGROUND || cue == MUSIC_BACKGROUND2;
}
bool isCue(int cue) {
    return cue >= 0 && cue < PersonalAudioEngine::CUE_COUNT;
}

}  // namespace

PersonalAudioEngine* PersonalAudioEngine::sharedEngine() {
    if (!s_sharedEngine) {
        s_sharedEngine = new PersonalAudioEngine();
        s_sharedEngine->init();
    }
    return s_sharedEngine;
}

bool PersonalAudioEngine::init() {
    // The paths come first, because the preloading below reads them from the table.
    for (int cue = 0; cue < CUE_COUNT; ++cue) m_paths[cue] = getName(CUE_NAMES[cue]);
    ke::AudioEngine* audio = ke::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(1.0f);
    // Then the player's own levels from the title's sliders, full until one was moved.
    VolumeSettings::apply();
    audio->preloadBackgroundMusic(m_paths[MUSIC_BACKGROUND]);
    audio->preloadBackgroundMusic(m_paths[MUSIC_BACKGROUND2]);
    preloadEffects(START_EFFECTS);
    return true;
}

// With effects on, cue 8 plays music/button.ogg and returns its handle. Cue 0 goes to the music
// player and returns 0, and cue 31 fails isCue() and returns 0 as well, so a 0 does not tell
// whether anything was heard.
int PersonalAudioEngine::playMusic(int cue) {
    if (!isCue(cue)) return 0;
    if (!isMusic(cue)) return playEffect(m_paths[cue]);
    // With the switch off no track is started, but one that is already playing is not stopped
    // here.
    if (DataInit::sharedData()->getIsSoundBackground())
        ke::AudioEngine::getInstance()->playBackgroundMusic(m_paths[cue], true);
    return 0;
}

int PersonalAudioEngine::playEffect(const std::string& path) {
    if (!DataInit::sharedData()->getIsSoundEffect()) return -1;
    return static_cast<int>(ke::AudioEngine::getInstance()->playEffect(path, false));
}

// The cues index the table unchecked, so a group may hold only numbers from 0 to 30. The template
// is defined in this file, so a group of a new size has to be loaded from here too.
template <size_t N>
void PersonalAudioEngine::preloadEffects(const std::array<int, N>& cues) {
    ke::AudioEngine* audio = ke::AudioEngine::getInstance();
    for (int cue : cues) audio->preloadEffect(m_paths[cue]);
}

void PersonalAudioEngine::preload1() {
    preloadEffects(PRELOAD1);
}
void PersonalAudioEngine::preload2() {
    preloadEffects(PRELOAD2);
}
void PersonalAudioEngine::preload3() {
    preloadEffects(PRELOAD3);
}
void PersonalAudioEngine::preload4() {
    preloadEffects(PRELOAD4);
}

std::string PersonalAudioEngine::getName(const std::string& name) {
    return "music/" + name + ".ogg";
}
std::string PersonalAudioEngine::getName2(const std::string& name) {
    return getName(name);
}
// Same folder, other format: getName3("star") gives music/star.wav, while the path table is built
// with getName() and so names .ogg files.
std::string PersonalAudioEngine::getName3(const std::string& name) {
    return "music/" + name + ".wav";
}

std::string PersonalAudioEngine::getPath(int cue) const {
    return isCue(cue) ? m_paths[cue] : std::string();
}

// Passed on without clamping or storing, so the next VolumeSettings::apply() replaces it with the
// player's own level.
void PersonalAudioEngine::setBackgroundMusicVolume(float volume) {
    ke::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void PersonalAudioEngine::setEffectsVolume(float volume) {
    ke::AudioEngine::getInstance()->setEffectsVolume(volume);
}

// The very first cue also pays for creating the engine and for the preloading in init().
void playCue(int cue) {
    PersonalAudioEngine::sharedEngine()->playMusic(cue);
}
