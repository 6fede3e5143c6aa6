#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace ke {

// Sprite frames by name, read from texture-packer property lists (formats 2 and 3: rotated and
// trimmed frames included). A frame name that no loaded atlas has gives nullptr.
//
// A page is an atlas packed from other atlases and loose pictures so that they draw in one batch. Its
// metadata lists them: "packedAtlases" (plist names; loading one of them once the page is loaded
// changes nothing, since the page already holds its frames under their names) and "packedPictures"
// (file names; each is a frame of that name, and a sprite made from the file draws that frame).
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the one the atlas names (metadata.textureFileName, beside the plist), or the
    // plist's own name with .png. False when the atlas or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Many atlases at once, in order, their textures decoded side by side; an atlas loaded already
    // is not read again.
    void addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // The picture an atlas names, beside the atlas; by default the atlas's own name as a PNG.
    static std::string textureFileOf(const std::string& plist, const ValueMap& atlas);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame a loaded page holds for a loose picture file, or nullptr.
    SpriteFrame* getPictureFrame(const std::string& filename) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

  private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool addAtlas(const std::string& plist, const ValueMap& atlas, const std::string& textureFile);
    bool addFrames(const ValueMap& atlas, Texture2D* texture, const std::string& plist);
    void addPacked(const ValueMap& metadata, const std::string& page);
    bool isPackedIntoPage(const std::string& plist) const;

    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::set<std::string>> _framesOfFile;
    // Per loaded page, the atlases and the pictures it stands in for.
    std::unordered_map<std::string, std::set<std::string>> _atlasesOfPage;
    std::unordered_map<std::string, std::set<std::string>> _picturesOfPage;
};

// "{{x,y},{w,h}}", "{x,y}" and "{w,h}" as the atlases write them; zero values when malformed.
Rect rectFromString(const std::string& text);
Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);

}  // namespace ke
