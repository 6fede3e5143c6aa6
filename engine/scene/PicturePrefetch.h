#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace ke {

// Pictures the first scene will need, decoded on a worker thread while the main thread opens the
// window and starts the video driver. The texture cache takes them from here as the scene asks for
// them: one the worker has not reached yet is decoded at once by whoever asks, one it is decoding is
// waited for.
class PicturePrefetch {
  public:
    static PicturePrefetch& getInstance();
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Resource names: picture files, or atlases (.plist), which stand for the picture they name.
    // Replaces any earlier prefetch.
    void start(std::vector<std::string> names);
    // The decoded picture of this texture-cache key, when it was prefetched and not taken before.
    std::optional<Image> take(const std::string& key);
    // Waits for the worker and drops what nobody took.
    void finish();

  private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Slot {
        std::string file;
        State state = State::Waiting;
        Image image;
    };

    PicturePrefetch() = default;
    void work(std::vector<std::string> names);
    void list(const std::vector<std::string>& names);
    bool decodeWaiting(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _listed = true;
    std::vector<Slot> _slots;
    std::unordered_map<std::string, size_t> _byKey;
    std::thread _worker;
};

}  // namespace ke
