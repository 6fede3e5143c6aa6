#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Texture2D.h"

namespace ke {

// Textures by resource path, decoded once and shared by every sprite that names the file.
class TextureCache {
  public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture of a resource (decoded on first use); nullptr when the file is missing or unreadable.
    Texture2D* addImage(const std::string& filename);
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
