#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Texture2D.h"

namespace ke {

// Textures by resource path, decoded once and shared by every sprite that names the file.
class TextureCache {
  public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture of a resource (decoded on first use); nullptr when the file is missing or unreadable.
    Texture2D* addImage(const std::string& filename);
    // The same for many files at once: those not cached yet are decoded side by side on the usable
    // cores, which is most of what a screen full of pictures costs to open.
    void addImages(const std::vector<std::string>& filenames);
    // A texture made elsewhere (text, embedded particle images), kept under a key of the caller's choice.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

  private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& filename) const;

    std::unordered_map<std::string, Texture2D*> _textures;
};

}  // namespace ke
