/*
 * Turns atlas property lists into named, retained frames and hands them out by name. Loading finds
 * the list's texture file, gets the texture from the texture cache and adds one frame per entry,
 * recording the names per list so that an atlas can be removed as a unit. A page may also list
 * atlases and pictures packed into it. Such an atlas then counts as loaded without its file being
 * read, and such a picture is served as a frame of the page, so the page has to be loaded before
 * them.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

namespace ke {

namespace {

// Created by the first getInstance(); after destroyInstance() the next call starts again with an
// empty cache.
SpriteFrameCache* gInstance = nullptr;

// Every number in the text in order, ignoring braces and commas.
std::vector<float> numbersIn(const std::string& text) {
    // For example "{{2,3},{10,-4.5}}" gives 2, 3, 10 and -4.5.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtof(p, &end));
            // A lone sign or dot is no number: strtof consumes nothing and the 0 it returned stays
            // in the list. Stepping over the character keeps the loop from standing still.
            if (end == p)
                ++p;
            else
                p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A missing key reads as empty text, which the parsers below turn into zeros, so the frame readers
// need no separate test for optional keys.
std::string valueString(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? "" : it->second.asString();
}

bool valueBool(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->second.asBool();
}

SpriteFrame* frameFromFormat2(Texture2D* texture, const ValueMap& entry) {
    const Rect rect = rectFromString(valueString(entry, "frame"));
    const Vec2 offset = pointFromString(valueString(entry, "offset"));
    Size original = sizeFromString(valueString(entry, "sourceSize"));
    // A missing or unusable source size means nothing was trimmed.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    return SpriteFrame::createWithTexture(texture, rect, valueBool(entry, "rotated"), offset, original);
}

SpriteFrame* frameFromFormat3(Texture2D* texture, const ValueMap& entry) {
    const Size size = sizeFromString(valueString(entry, "spriteSize"));
    Rect rect = rectFromString(valueString(entry, "textureRect"));
    // The sprite size wins over the size inside the texture rectangle when its width is positive;
    // otherwise the rectangle keeps its own.
    rect.size = size.width > 0 ? size : rect.size;
    const Vec2 offset = pointFromString(valueString(entry, "spriteOffset"));
    Size original = sizeFromString(valueString(entry, "spriteSourceSize"));
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    return SpriteFrame::createWithTexture(texture, rect, valueBool(entry, "textureRotated"), offset,
                                          original);
}

}  // namespace

Rect rectFromString(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    // Exactly four numbers or nothing: a damaged text gives a zero rectangle rather than a partly
    // filled one. The point and size parsers do the same with two.
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointFromString(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFromString(const std::string& text) {
    const std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? Size(n[0], n[1]) : Size::ZERO;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gInstance) gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // The page already supplied these frames, so success is reported without touching the file.
    if (isPackedIntoPage(plist)) return true;
    const ValueMap atlas = FileUtils::getInstance()->getValueMapFromFile(plist);
    return addAtlas(plist, atlas, textureFileOf(plist, atlas));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isPackedIntoPage(plist)) return true;
    return addAtlas(plist, FileUtils::getInstance()->getValueMapFromFile(plist), textureFile);
}

void SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    std::vector<std::string> files, textures;
    std::vector<ValueMap> atlases;
    for (const std::string& plist : plists) {
        // A skipped list enters none of the three vectors, which keeps their indexes in step.
        // Pages of this same call are registered only in the last loop, so they do not yet cover
        // atlases listed beside them.
        if (isSpriteFramesWithFileLoaded(plist) || isPackedIntoPage(plist)) continue;
        atlases.push_back(FileUtils::getInstance()->getValueMapFromFile(plist));
        textures.push_back(textureFileOf(plist, atlases.back()));
        files.push_back(plist);
    }
    // All textures are requested in one call before any frame is built; addAtlas() then asks for
    // each by the same name.
    TextureCache::getInstance()->addImages(textures);
    for (size_t i = 0; i < files.size(); ++i) addAtlas(files[i], atlases[i], textures[i]);
}

// The name in the metadata is relative to the list: "ui/menu.plist" naming "page.png" gives
// "ui/page.png". With no name there, the list's own name is used with its ending replaced, giving
// "ui/menu.png". PicturePrefetch calls this on its worker thread, so it must depend on its
// arguments alone and not on the cache's maps.
std::string SpriteFrameCache::textureFileOf(const std::string& plist, const ValueMap& atlas) {
    std::string textureFile;
    if (auto meta = atlas.find("metadata"); meta != atlas.end()) {
        textureFile = valueString(meta->second.asValueMap(), "textureFileName");
        if (textureFile.empty()) textureFile = valueString(meta->second.asValueMap(), "realTextureFileName");
    }
    if (textureFile.empty()) return plist.substr(0, plist.find_last_of('.')) + ".png";
    return directoryOf(plist) + textureFile;
}

bool SpriteFrameCache::addAtlas(const std::string& plist, const ValueMap& atlas, const std::string& textureFile) {
    // Tested before the texture is requested, so a list without frames loads no picture.
    if (atlas.find("frames") == atlas.end()) {
        ke::log("atlas: %s has no frames", plist.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        ke::log("atlas: texture %s of %s cannot be read", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addFrames(atlas, texture, plist);
}

bool SpriteFrameCache::addFrames(const ValueMap& atlas, Texture2D* texture, const std::string& plist) {
    // Stays 0 when the metadata or its format entry is missing, and is then refused below like an
    // unsupported format.
    int format = 0;
    if (auto meta = atlas.find("metadata"); meta != atlas.end()) {
        auto f = meta->second.asValueMap().find("format");
        if (f != meta->second.asValueMap().end()) format = f->second.asInt();
    }
    if (format != 2 && format != 3) {
        ke::log("atlas: %s uses format %d; formats 2 and 3 are read", plist.c_str(), format);
        return false;
    }
    for (const auto& [name, value] : atlas.at("frames").asValueMap()) {
        const ValueMap& entry = value.asValueMap();
        SpriteFrame* frame =
            format == 2 ? frameFromFormat2(texture, entry) : frameFromFormat3(texture, entry);
        // A frame already stored under this name is replaced, whichever atlas it came from.
        addSpriteFrame(frame, name);
        _framesOfFile[plist].insert(name);
    }
    if (auto meta = atlas.find("metadata"); meta != atlas.end()) addPacked(meta->second.asValueMap(), plist);
    return true;
}

// Reads the two optional lists leniently: a missing key or a value that is no array gives an empty
// set, and entries that are not strings are passed over. Empty sets are not stored, so an ordinary
// atlas leaves no entry in either map.
void SpriteFrameCache::addPacked(const ValueMap& metadata, const std::string& page) {
    const auto names = [&](const char* key) {
        std::set<std::string> found;
        auto it = metadata.find(key);
        if (it == metadata.end() || it->second.getType() != Value::Type::VECTOR) return found;
        for (const Value& name : it->second.asValueVector()) {
            if (name.getType() == Value::Type::STRING) found.insert(name.asString());
        }
        return found;
    };
    if (std::set<std::string> atlases = names("packedAtlases"); !atlases.empty())
        _atlasesOfPage[page] = std::move(atlases);
    if (std::set<std::string> pictures = names("packedPictures"); !pictures.empty())
        _picturesOfPage[page] = std::move(pictures);
}

// Names are compared as exact text, so an atlas has to be requested with the same spelling the
// page lists.
bool SpriteFrameCache::isPackedIntoPage(const std::string& plist) const {
    return std::any_of(_atlasesOfPage.begin(), _atlasesOfPage.end(),
                       [&](const auto& page) { return page.second.count(plist) != 0; });
}

SpriteFrame* SpriteFrameCache::getPictureFrame(const std::string& filename) const {
    for (const auto& [page, pictures] : _picturesOfPage) {
        // The page stores the picture's frame under its file name. The result is still nullptr if
        // that frame has been removed by name.
        if (pictures.count(filename)) return getSpriteFrameByName(filename);
    }
    return nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Knows only lists whose own frames were added; an atlas that came packed in a page is not
    // counted.
    return _framesOfFile.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the removal below, which may release this very frame when it is added again
    // under its own name.
    frame->retain();
    removeSpriteFrameByName(name);
    _frames[name] = frame;
}

// The pointer is borrowed: a caller that keeps it beyond a removal has to retain it, as Sprite
// does.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _framesOfFile.find(plist);
    if (it == _framesOfFile.end()) return;
    // This changes _frames but not the set being walked, and names already removed singly are
    // ignored.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    _framesOfFile.erase(it);
    // Once the page is gone, its packed atlases and pictures are looked for in their own files
    // again.
    _atlasesOfPage.erase(plist);
    _picturesOfPage.erase(plist);
}

// Drops the cache's references only; a frame some sprite still retains lives on.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : _frames) frame->release();
    _frames.clear();
    _framesOfFile.clear();
    _atlasesOfPage.clear();
    _picturesOfPage.clear();
}

}  // namespace ke
