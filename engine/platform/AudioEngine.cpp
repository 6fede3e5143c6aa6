/*
 * Plays music and effects through SDL_mixer. The public methods forward to Impl, which owns the
 * device, the loaded sounds and the table that ties effect handles to mixer channels. A request
 * turns the file name into a full path, looks in the cache, loads on a miss and then starts
 * playback. If the device did not open, Impl stays not ready and requests end before they reach
 * the mixer.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AlsaMessages.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SoundPreloader.h"

namespace ke {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// Enough for a crowded scene; when every channel is busy the oldest effect gives way.
constexpr int kEffectChannels = 32;

// Created and deleted without a lock, so getInstance() and end() belong on one thread.
AudioEngine* instance = nullptr;

// Maps 0..1 onto the mixer's integer range: 0.5 becomes 64 of 128, and values outside the range
// are clamped first.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

class AudioEngine::Impl {
  public:
    Impl() { open(); }
    ~Impl() { close(); }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool ready() const { return _ready; }

    // Loads on the calling thread when the track is not cached yet.
    Mix_Music* music(const std::string& file) {
        return load<Mix_Music>(file, _music, [](const char* path) { return Mix_LoadMUS(path); });
    }

    Mix_Chunk* effect(const std::string& file) {
        return load<Mix_Chunk>(file, _effects, [this](const char* path) {
            // Three outcomes: no entry means the file is decoded here and now, an entry with a
            // chunk hands that chunk to the cache, and an entry without one carries the worker's
            // error.
            std::optional<SoundPreloader::Decoded> preloaded = _preloads->take(path);
            if (!preloaded) return Mix_LoadWAV(path);
            // SDL keeps its error text per thread, so the worker's text is set again here for
            // load() to read through Mix_GetError(). The "%s" keeps percent signs in it from being
            // taken as formatting.
            if (!preloaded->chunk) Mix_SetError("%s", preloaded->error.c_str());
            return preloaded->chunk;
        });
    }

    // Decoded on the preloader's thread; played (and so taken) on the first call that needs it.
    void preloadEffect(const std::string& file) {
        if (!_ready) return;
        const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        if (path.empty()) {
            reportOnce("find", file, "no such file");
            return;
        }
        // The cache is keyed by full path, so the check must use the resolved name and not the one
        // passed in.
        if (!_effects.count(path)) _preloads->request(path);
    }

    void playMusic(const std::string& file, bool loop) {
        Mix_Music* track = music(file);
        if (!track) return;
        // -1 repeats until halted, 0 plays once.
        if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
            reportOnce("play", file, Mix_GetError());
            return;
        }
        // Set only after the track has started, so a failed start leaves the previous track as the
        // one to release.
        _currentMusic = track;
    }

    void releaseCurrentMusic() {
        for (auto it = _music.begin(); it != _music.end(); ++it) {
            // The cache is keyed by path but only the pointer is remembered, hence the search by
            // value. The entry has to go together with the track, or the next play would find a
            // freed pointer.
            if (it->second != _currentMusic) continue;
            Mix_FreeMusic(it->second);
            _music.erase(it);
            break;
        }
        _currentMusic = nullptr;
    }

    unsigned int playEffect(const std::string& file, bool loop) {
        Mix_Chunk* chunk = effect(file);
        if (!chunk) return 0;
        // -1 asks for a free channel and fails when all are busy; the second try then names the
        // channel to take over.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) channel = Mix_PlayChannel(oldestChannel(), chunk, loop ? -1 : 0);
        if (channel < 0) {
            reportOnce("play", file, Mix_GetError());
            return 0;
        }
        // Handles never repeat (0 is "none"), so a stale handle cannot touch a newer effect that was
        // given the same channel.
        if (++_lastHandle == 0) ++_lastHandle;
        // Overwriting the entry retires the old handle: if channel 3 held 17 and now holds 49,
        // channelOf(17) finds nothing and returns -1.
        _channelHandles[channel] = _lastHandle;
        return _lastHandle;
    }

    // The channel the effect with this handle still occupies, or -1 once it has finished.
    int channelOf(unsigned int handle) const {
        if (handle == 0) return -1;
        auto it = std::find(_channelHandles.begin(), _channelHandles.end(), handle);
        if (it == _channelHandles.end()) return -1;
        int channel = static_cast<int>(it - _channelHandles.begin());
        // An entry outlives its effect until the channel is reused, so the mixer has the last
        // word. A paused channel still counts as playing here, which lets resumeEffect() find it.
        return Mix_Playing(channel) ? channel : -1;
    }

    void unloadEffect(const std::string& file) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        // An effect that was preloaded but not yet played is not in _effects, so its chunk has to
        // be claimed from the preloader and freed separately.
        if (std::optional<SoundPreloader::Decoded> preloaded = _preloads->take(path); preloaded && preloaded->chunk)
            Mix_FreeChunk(preloaded->chunk);
        auto it = _effects.find(path);
        if (it == _effects.end()) return;
        // Freeing a chunk halts the channels still playing it.
        Mix_FreeChunk(it->second);
        _effects.erase(it);
    }

    // Kept here as well as in the mixer, so the getters return what was set even without a device.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

  private:
    void open() {
        // Comes before SDL opens audio, because that is when ALSA would print.
        silenceAlsaMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no audio (%s); the game plays silently", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
            log("AudioEngine: no sound device (%s); the game plays silently", Mix_GetError());
            // Undoes the steps above in reverse. _ready is still false, so close() will not undo
            // them a second time.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        // Each decoder reads its own file into its own chunk, in the format the device was opened with.
        _preloads = std::make_unique<SoundPreloader>(
            [](const std::string& path) {
                SoundPreloader::Decoded decoded{Mix_LoadWAV(path.c_str()), ""};
                // Read on the decoding thread, where the failure was recorded.
                if (!decoded.chunk) decoded.error = Mix_GetError();
                return decoded;
            },
            [](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); });
        Mix_AllocateChannels(kEffectChannels);
        // Follows the allocation, since -1 reaches only the channels that exist at that moment.
        Mix_Volume(-1, mixerVolume(effectsVolume));
        // One entry per mixer channel, so a channel number is a valid index; 0 marks a channel not
        // used yet.
        _channelHandles.assign(kEffectChannels, 0);
        _ready = true;
    }

    void close() {
        if (!_ready) return;
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        // The preloader's callbacks load and free chunks through the mixer, so it goes while the
        // mixer is still open.
        _preloads.reset();
        for (auto& [path, track] : _music) Mix_FreeMusic(track);
        for (auto& [path, chunk] : _effects) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Shared by music and effects; the loader is called only on a cache miss. Two names that
    // resolve to the same path share one sound. Failures are not cached, so a later call tries
    // again, though the log stays quiet. The returned pointer belongs to the cache.
    template <typename Sound, typename Loader>
    Sound* load(const std::string& file, std::unordered_map<std::string, Sound*>& cache, Loader loader) {
        if (!_ready) return nullptr;
        std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        if (path.empty()) {
            reportOnce("find", file, "no such file");
            return nullptr;
        }
        if (auto it = cache.find(path); it != cache.end()) return it->second;
        Sound* sound = loader(path.c_str());
        if (!sound) {
            reportOnce("decode", file, Mix_GetError());
            return nullptr;
        }
        cache.emplace(path, sound);
        return sound;
    }

    // Handles only grow, so the smallest one still sounding belongs to the effect started first.
    int oldestChannel() const {
        // Called once no channel is free. With handles 33, 2 and 3 on channels 0 to 2, channel 1
        // is given up.
        int oldest = 0;
        for (int channel = 1; channel < static_cast<int>(_channelHandles.size()); ++channel) {
            if (_channelHandles[channel] < _channelHandles[oldest]) oldest = channel;
        }
        return oldest;
    }

    // A sound that fails once fails every time it is asked for; one line in the log is enough.
    void reportOnce(const char* what, const std::string& file, const char* reason) {
        // Keyed by the name alone: after "cannot find", a later decode or play failure of the same
        // file is not logged.
        if (!_reported.insert(file).second) return;
        log("AudioEngine: cannot %s \"%s\" (%s); playing nothing", what, file.c_str(), reason);
    }

    bool _ready = false;
    std::unique_ptr<SoundPreloader> _preloads;
    std::unordered_map<std::string, Mix_Music*> _music;
    std::unordered_map<std::string, Mix_Chunk*> _effects;
    // Borrowed from _music, which frees it.
    Mix_Music* _currentMusic = nullptr;
    std::vector<unsigned int> _channelHandles;
    unsigned int _lastHandle = 0;
    std::unordered_set<std::string> _reported;
};

AudioEngine* AudioEngine::getInstance() {
    if (!instance) instance = new AudioEngine();
    return instance;
}

// Clearing the pointer lets the next getInstance() build a new engine.
void AudioEngine::end() {
    delete instance;
    instance = nullptr;
}

AudioEngine::AudioEngine() : _impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
AudioEngine::~AudioEngine() = default;

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    _impl->music(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _impl->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!_impl->ready()) return;
    Mix_HaltMusic();
    // Released only after the halt above, so the track is no longer sounding when it is freed.
    if (releaseData) _impl->releaseCurrentMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (_impl->ready()) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (_impl->ready()) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The mixer reports a paused track as playing, so the pause is asked about separately.
    return _impl->ready() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float AudioEngine::getBackgroundMusicVolume() const {
    return _impl->musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _impl->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    // The unclamped value is fine here, as mixerVolume() clamps it too: 1.5 is stored as 1.0 and
    // sent as 128.
    if (_impl->ready()) Mix_VolumeMusic(mixerVolume(volume));
}

void AudioEngine::preloadEffect(const std::string& file) {
    _impl->preloadEffect(file);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop) {
    return _impl->playEffect(file, loop);
}

void AudioEngine::pauseEffect(unsigned int handle) {
    // A finished, replaced or zero handle gives -1 and the call does nothing. Without a device the
    // handle table is empty, with the same result.
    if (int channel = _impl->channelOf(handle); channel >= 0) Mix_Pause(channel);
}

void AudioEngine::resumeEffect(unsigned int handle) {
    if (int channel = _impl->channelOf(handle); channel >= 0) Mix_Resume(channel);
}

void AudioEngine::stopEffect(unsigned int handle) {
    if (int channel = _impl->channelOf(handle); channel >= 0) Mix_HaltChannel(channel);
}

bool AudioEngine::isEffectPlaying(unsigned int handle) const {
    int channel = _impl->channelOf(handle);
    return channel >= 0 && !Mix_Paused(channel);
}

void AudioEngine::pauseAllEffects() {
    // -1 addresses all channels at once.
    if (_impl->ready()) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (_impl->ready()) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects() {
    if (_impl->ready()) Mix_HaltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& file) {
    if (_impl->ready()) _impl->unloadEffect(file);
}

float AudioEngine::getEffectsVolume() const {
    return _impl->effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume) {
    _impl->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_impl->ready()) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace ke
