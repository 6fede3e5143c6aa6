/*
 * Maps resource paths to textures and holds one reference to each entry, given back when the entry
 * is removed or replaced. A lookup turns the name into a key with keyFor and decodes only on a
 * miss. The map has no lock: addImages lets helper threads do nothing but decode, and fills the
 * map on the calling thread after they are done.
 */
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "engine/platform/FileUtils.h"
#include "engine/base/UsableCores.h"
#include "engine/scene/PicturePrefetch.h"

namespace ke {

namespace {
TextureCache* gInstance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!gInstance) gInstance = new TextureCache();
    return gInstance;
}

void TextureCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& filename) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(filename);
    // The full path makes two spellings of one file share an entry; a name that resolves to
    // nothing serves as its own key.
    return full.empty() ? filename : full;
}

namespace {

// From the start-up prefetch when it holds the picture.
Image decodeFile(const std::string& filename, const std::string& key) {
    if (std::optional<Image> prefetched = PicturePrefetch::getInstance().take(key))
        return std::move(*prefetched);
    return Image::decode(FileUtils::getInstance()->getDataFromFile(filename), filename);
}

// Runs work(i) for every i below count on up to `workers` threads, this one among them. Where no
// thread can be started, this one does it all.
template <typename Work>
void runSideBySide(size_t count, int workers, Work work) {
    // The shared counter hands each index to exactly one thread, so a slow picture holds up only
    // the thread that took it.
    std::atomic<size_t> next{0};
    const auto drain = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    for (int w = 1; w < workers; ++w) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break;
        }
    }
    drain();
    // The helpers use next and work by reference, so they must finish before this function
    // returns.
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string key = keyFor(filename);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    Texture2D* texture = Texture2D::createFromFile(decodeFile(filename, key), filename);
    if (!texture) return nullptr;
    texture->retain();
    _textures[key] = texture;
    return texture;
}

void TextureCache::addImages(const std::vector<std::string>& filenames) {
    std::vector<std::string> files, keys;
    std::unordered_set<std::string> seen;
    for (const std::string& filename : filenames) {
        std::string key = keyFor(filename);
        // Skips what is cached already and what this same call has listed before, even under
        // another spelling.
        if (_textures.count(key) || !seen.insert(key).second) continue;
        files.push_back(filename);
        keys.push_back(std::move(key));
    }
    if (files.empty()) return;
    std::vector<Image> images(files.size());
    // The first alone, so that the decoding library sets itself up once, on this thread.
    images[0] = decodeFile(files[0], keys[0]);
    const size_t rest = files.size() - 1;
    const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(usableCores()), rest));
    // Each call writes only its own slot of images, so no lock is needed. With 3 files and 8
    // cores, rest is 2 and workers is 2: one helper and this thread decode files 1 and 2.
    runSideBySide(rest, workers, [&](size_t i) { images[i + 1] = decodeFile(files[i + 1], keys[i + 1]); });
    for (size_t i = 0; i < files.size(); ++i) {
        // A picture that failed to decode gives nullptr and is not cached, so a later request
        // tries it again.
        if (Texture2D* texture = Texture2D::createFromFile(std::move(images[i]), files[i])) {
            texture->retain();
            _textures[keys[i]] = texture;
        }
    }
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) return;
    // Retained before the old entry is released: adding the same texture again under its key could
    // otherwise free it in between.
    texture->retain();
    auto [it, inserted] = _textures.try_emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = _textures.find(keyFor(filename));
    // addTexture stores its key as given, without keyFor, so the plain name is tried too.
    if (it == _textures.end()) it = _textures.find(filename);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            // Only the first entry found goes; a texture kept under two keys stays cached under
            // the other.
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (Texture2D* texture = getTextureForKey(filename)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so anything a texture's destruction sets off
    // finds no half-released entries.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

}  // namespace ke
