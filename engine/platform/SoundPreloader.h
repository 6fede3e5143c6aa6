#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace ke {

// Sound effects asked for ahead of use, decoded one after another on a worker thread, so that neither
// start-up nor a scene being built waits for them. Playing one takes it from here: one the worker has
// not reached is decoded at once by the player, one it is decoding is waited for.
class SoundPreloader {
  public:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        // Why the chunk is missing, in the decoder's words.
        std::string error;
    };
    using Decode = std::function<Decoded(const std::string& path)>;
    using Free = std::function<void(Mix_Chunk*)>;

    SoundPreloader(Decode decode, Free free);
    // Waits for the sound being decoded and frees every chunk nobody took.
    ~SoundPreloader();
    SoundPreloader(const SoundPreloader&) = delete;
    SoundPreloader& operator=(const SoundPreloader&) = delete;

    // Queues the file unless it is queued or decoded already. Without a thread to be had, decodes it here.
    void request(const std::string& path);
    // The decoded sound of a requested file, now; nothing when it was never requested (or taken before).
    std::optional<Decoded> take(const std::string& path);

  private:
    enum class State { Waiting, Decoding, Done };
    struct Entry {
        State state = State::Waiting;
        Decoded decoded;
    };

    bool startWorker();
    void work();

    Decode _decode;
    Free _free;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::unordered_map<std::string, Entry> _entries;
    std::vector<std::string> _queue;
    bool _stopping = false;
    bool _noThread = false;
    SDL_Thread* _worker = nullptr;
};

}  // namespace ke
