#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"

// Sound cue numbers. Cues 0 and 1 are background music, every other cue an effect.
enum MUSIC_TYPE {
    MUSIC_BACKGROUND = 0,
    MUSIC_BACKGROUND2 = 1,
    MUSIC_ENEMY_DIE = 2,
    MUSIC_LINE_DESTORY = 3,
    MUSIC_FIRE_WOOD = 4,
    MUSIC_ICE_FIRE = 5,
    MUSIC_WOOD_ICE = 6,
    MUSIC_LINE_PUT = 7,
    MUSIC_BUTTON = 8,
    MUSIC_BUTTON2 = 9,
    MUSIC_BUTTON3 = 10,
    MUSIC_UPGRADE = 11,
    MUSIC_EXPLOSION = 12,
    MUSIC_ATTACK_FAR = 13,
    MUSIC_ATTACK_NEAR = 14,
    MUSIC_VICTORY = 15,
    MUSIC_SHOOT = 16,
    MUSIC_WARNING = 17,
    MUSIC_SMALL_EXPLOSION = 18,
    MUSIC_BIG_EXPLOSION = 19,
    MUSIC_FIRED = 20,
    MUSIC_FREEZED = 21,
    MUSIC_GET_ENERGY = 22,
    MUSIC_GAMEOVER = 23,
    MUSIC_BAD_MOVE = 24,
    MUSIC_CELEBRATE = 25,
    MUSIC_STAR = 26,
    MUSIC_GETGOLD = 27,
    MUSIC_TIME = 28,
    MUSIC_START = 29,
    MUSIC_TIMEUP = 30,
};

// Plays every sound of the game by its cue number, under the registry's two sound switches,
// and loads groups of effects before the screens that need them.
class PersonalAudioEngine : public ke::Ref {
  public:
    static constexpr int CUE_COUNT = 31;

    static PersonalAudioEngine* sharedEngine();

    virtual ~PersonalAudioEngine() = default;

    // Starts music cues (replacing the playing track) or plays effect cues; a number outside the
    // table plays nothing. Returns the effect's handle, -1 when effects are off, 0 otherwise.
    int playMusic(int cue);
    // Plays the file once; -1 (and silence) when effects are switched off.
    int playEffect(const std::string& path);

    void preload1();
    void preload2();
    void preload3();
    void preload4();

    static std::string getName(const std::string& name);
    static std::string getName2(const std::string& name);
    static std::string getName3(const std::string& name);

    // The sound file of a cue, or "" for a number outside the table.
    std::string getPath(int cue) const;

    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    // The engine owns every loaded sound; there is nothing of ours to drop.
    void purge() {}

  private:
    PersonalAudioEngine() = default;
    bool init();
    template <size_t N>
    void preloadEffects(const std::array<int, N>& cues);

    std::array<std::string, CUE_COUNT> m_paths;
};

// Plays `cue` on the game's engine, for a screen or unit that has nothing else to say about it.
void playCue(int cue);
