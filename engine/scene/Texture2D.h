#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace ke {

class Renderer;

// A decoded picture that the renderer can draw. The pixels stay with the texture, so its size is
// known without a video device and it can be uploaded again when the renderer is replaced.
class Texture2D : public Ref {
  public:
    // nullptr when the image is empty.
    static Texture2D* createWithImage(Image image);
    ~Texture2D() override;

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    Size getContentSize() const {
        return {static_cast<float>(_image.width), static_cast<float>(_image.height)};
    }
    const Image& getImage() const { return _image; }

    // The texture in this renderer, uploaded on first use. A texture lives in one renderer at a
    // time: drawing with another uploads it there and frees the old copy.
    TextureId getRendererId(Renderer& renderer);

  private:
    explicit Texture2D(Image image);
    void releaseFromRenderer();

    Image _image;
    TextureId _id = 0;
    unsigned _rendererSerial = 0;
};

}  // namespace ke
