#pragma once

// The player's music and sound volumes, in percent, kept in the store beside the two switches and
// handed to the audio player. They belong to this machine's speakers, so the cloud save does not
// carry them. A player who never moved a slider hears everything at full volume.
class VolumeSettings {
  public:
    static constexpr const char* MUSIC_KEY = "music_volume";
    static constexpr const char* SOUND_KEY = "sound_volume";
    static constexpr int FULL = 100;

    static int music();
    static int sound();
    // Clamped to 0..FULL, stored and heard at once.
    static void setMusic(int percent);
    static void setSound(int percent);
    // The music at this level while a slider moves, nothing stored yet.
    static void hearMusic(int percent);
    // The stored volumes to the audio player (start-up).
    static void apply();
};
