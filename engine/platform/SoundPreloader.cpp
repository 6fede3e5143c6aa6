#include "engine/platform/SoundPreloader.h"

#include <system_error>
#include <utility>

namespace ke {

SoundPreloader::SoundPreloader(Decode decode, Free free) : _decode(std::move(decode)), _free(std::move(free)) {}

SoundPreloader::~SoundPreloader() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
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

bool SoundPreloader::startWorker() {
    if (_worker.joinable()) return true;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads, where starting one aborts instead of throwing.
    _noThread = true;
    return false;
#else
    try {
        _worker = std::thread(&SoundPreloader::work, this);
        return true;
    } catch (const std::system_error&) {
        _noThread = true;
        return false;
    }
#endif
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
