#pragma once

#include <memory>
#include <string>

namespace ke {

// Background music (one track at a time) and sound effects (many at once) for the whole program.
// Every call is safe without a sound device or with a missing file: the game then simply plays nothing.
// Main thread only (effects preloaded are decoded on a thread of the engine's own).
class AudioEngine {
  public:
    static AudioEngine* getInstance();
    // Stops everything, frees every loaded sound and closes the sound device; the next getInstance()
    // starts afresh.
    static void end();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track is playing and not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // Decodes the effect on a worker thread, so that it is ready when first played.
    void preloadEffect(const std::string& file);
    // Returns the effect's handle, or 0 when nothing could be played.
    unsigned int playEffect(const std::string& file, bool loop = false);
    void pauseEffect(unsigned int handle);
    void resumeEffect(unsigned int handle);
    void stopEffect(unsigned int handle);
    // True while the effect with this handle is audible (playing and not paused).
    bool isEffectPlaying(unsigned int handle) const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    AudioEngine();
    ~AudioEngine();

    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace ke
