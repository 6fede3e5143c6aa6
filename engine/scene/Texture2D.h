#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace ke {

class Renderer;

// A decoded picture that the renderer can draw. Its size is known without a video device. The pixels
// stay with the texture until a renderer that holds its own copy has them; a texture read from a
// file then lets its copy go and decodes the file again if another renderer needs it.
class Texture2D : public Ref {
  public:
    // nullptr when the image is empty.
    static Texture2D* createWithImage(Image image);
    // Remembers the file the picture was decoded from, which lets the pixels go once uploaded.
    static Texture2D* createFromFile(Image image, const std::string& filename);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Whether the texture still holds a copy of its pixels.
    bool holdsPixels() const { return !_image.pixels.empty(); }

    // The texture in this renderer, uploaded on first use. A texture lives in one renderer at a
    // time: drawing with another uploads it there and frees the old copy.
    TextureId getRendererId(Renderer& renderer);

  private:
    explicit Texture2D(Image image);
    void releaseFromRenderer();

    Image _image;
    int _width = 0, _height = 0;
    std::string _file;
    TextureId _id = 0;
    unsigned _rendererSerial = 0;
};

}  // namespace ke
