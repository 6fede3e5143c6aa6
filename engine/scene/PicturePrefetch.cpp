#include "engine/scene/PicturePrefetch.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace ke {

namespace {

bool isAtlas(const std::string& name) {
    return name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0;
}

Image decodeFile(const std::string& file) {
    return Image::decode(FileUtils::getInstance()->getDataFromFile(file), file);
}

}  // namespace

PicturePrefetch& PicturePrefetch::getInstance() {
    static PicturePrefetch prefetch;
    return prefetch;
}

PicturePrefetch::~PicturePrefetch() {
    finish();
}

void PicturePrefetch::start(std::vector<std::string> names) {
    finish();
    std::lock_guard<std::mutex> lock(_mutex);
    _listed = false;
    try {
        _worker = std::thread(&PicturePrefetch::work, this, std::move(names));
    } catch (const std::system_error&) {
        // No thread to be had: every picture is decoded when it is asked for, as without a prefetch.
        _listed = true;
    }
}

void PicturePrefetch::work(std::vector<std::string> names) {
    list(names);
    std::unique_lock<std::mutex> lock(_mutex);
    while (decodeWaiting(lock)) {
    }
}

// Decodes the first picture nobody has started on, with the lock released meanwhile; false when
// every picture is started.
bool PicturePrefetch::decodeWaiting(std::unique_lock<std::mutex>& lock) {
    const auto waiting =
        std::find_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return slot.state == State::Waiting; });
    if (waiting == _slots.end()) return false;
    const size_t i = static_cast<size_t>(waiting - _slots.begin());
    _slots[i].state = State::Decoding;
    const std::string file = _slots[i].file;
    lock.unlock();
    Image image = decodeFile(file);
    lock.lock();
    _slots[i].image = std::move(image);
    _slots[i].state = State::Done;
    _changed.notify_all();
    return true;
}

// Keys as the texture cache makes them: the resource's full path, or its name when it has none.
void PicturePrefetch::list(const std::vector<std::string>& names) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> pictures;
    for (const std::string& name : names) {
        pictures.push_back(
            isAtlas(name) ? SpriteFrameCache::textureFileOf(name, files->getValueMapFromFile(name)) : name);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    for (const std::string& picture : pictures) {
        std::string key = files->fullPathForFilename(picture);
        if (key.empty()) key = picture;
        if (!_byKey.emplace(key, _slots.size()).second) continue;
        _slots.push_back({picture, State::Waiting, Image{}});
    }
    _listed = true;
    _changed.notify_all();
}

std::optional<Image> PicturePrefetch::take(const std::string& key) {
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return _listed; });
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return std::nullopt;
    Slot& slot = _slots[found->second];
    if (slot.state == State::Taken) return std::nullopt;
    if (slot.state == State::Waiting) {
        slot.state = State::Taken;
        const std::string file = slot.file;
        lock.unlock();
        return decodeFile(file);
    }
    // While the worker decodes this one, the asking thread decodes the next instead of waiting idle.
    while (slot.state == State::Decoding && decodeWaiting(lock)) {
    }
    _changed.wait(lock, [&slot] { return slot.state == State::Done; });
    slot.state = State::Taken;
    return std::move(slot.image);
}

void PicturePrefetch::finish() {
    if (_worker.joinable()) _worker.join();
    std::lock_guard<std::mutex> lock(_mutex);
    _slots.clear();
    _byKey.clear();
    _listed = true;
}

}  // namespace ke
