#include "engine/platform/SoundPreloader.h"

#include <SDL.h>

#include <utility>

namespace ke {

SoundPreloader::SoundPreloader(Decode decode, Free free) : _decode(std::move(decode)), _free(std::move(free)) {}

SoundPreloader::~SoundPreloader() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker) SDL_WaitThread(_worker, nullptr);
    for (auto& [path, entry] : _entries) {
        if (entry.decoded.chunk) _free(entry.decoded.chunk);
    }
}

void SoundPreloader::request(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_entries.count(path)) return;
    if (!_noThread && startWorker()) {
        _entries[path];
        _queue.push_back(path);
        _changed.notify_all();
        return;
    }
    lock.unlock();
    Decoded decoded = _decode(path);
    lock.lock();
    _entries[path] = {State::Done, std::move(decoded)};
}

// An SDL thread, not a std::thread: SDL frees what it keeps per thread (the decoder's error text) when
// its own threads end. Where there are no threads (the browser build), SDL says so and nothing starts.
bool SoundPreloader::startWorker() {
    if (_worker) return true;
    _worker = SDL_CreateThread(
        [](void* preloader) {
            static_cast<SoundPreloader*>(preloader)->work();
            return 0;
        },
        "sound preload", this);
    _noThread = _worker == nullptr;
    return _worker != nullptr;
}

void SoundPreloader::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        const std::string path = _queue.front();
        _queue.erase(_queue.begin());
        const auto found = _entries.find(path);
        if (found == _entries.end() || found->second.state != State::Waiting) continue;
        found->second.state = State::Decoding;
        lock.unlock();
        Decoded decoded = _decode(path);
        lock.lock();
        // Entries are only erased once done, so the one being decoded is still there.
        _entries[path] = {State::Done, std::move(decoded)};
        _changed.notify_all();
    }
}

std::optional<SoundPreloader::Decoded> SoundPreloader::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto found = _entries.find(path);
    if (found == _entries.end()) return std::nullopt;
    if (found->second.state == State::Waiting) {
        // Taken off the worker's list: its queue entry is skipped when reached.
        _entries.erase(found);
        lock.unlock();
        return _decode(path);
    }
    _changed.wait(lock, [&] { return _entries.at(path).state == State::Done; });
    found = _entries.find(path);
    Decoded decoded = std::move(found->second.decoded);
    _entries.erase(found);
    return decoded;
}

}  // namespace ke
