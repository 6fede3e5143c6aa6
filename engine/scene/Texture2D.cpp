/*
 * Keeps a decoded picture and uploads it when a renderer first asks for its id. An _id of 0 means
 * not uploaded; otherwise _id belongs to the renderer whose serial is in _rendererSerial.
 */
#include "engine/scene/Texture2D.h"

#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace ke {

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.empty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFromFile(Image image, const std::string& filename) {
    Texture2D* texture = createWithImage(std::move(image));
    if (texture) texture->_file = filename;
    return texture;
}

// _image is declared before the sizes, so it is already filled when they are read from it.
Texture2D::Texture2D(Image image) : _image(std::move(image)), _width(_image.width), _height(_image.height) {}

Texture2D::~Texture2D() {
    releaseFromRenderer();
}

TextureId Texture2D::getRendererId(Renderer& renderer) {
    if (_id == 0 || _rendererSerial != renderer.getSerial()) {
        releaseFromRenderer();
        if (!holdsPixels() && !_file.empty()) {
            Image again = Image::decode(FileUtils::getInstance()->getDataFromFile(_file), _file);
            // A file that now decodes to another size is refused, since callers may have used the
            // old one.
            if (again.width == _width && again.height == _height) _image = std::move(again);
        }
        if (!holdsPixels()) return 0;
        _id = renderer.createTexture(_width, _height, _image.pixels.data());
        _rendererSerial = renderer.getSerial();
        if (_id != 0 && !_file.empty() && renderer.holdsUploadedPixels()) _image.pixels = {};
    }
    return _id;
}

void Texture2D::releaseFromRenderer() {
    if (_id == 0) return;
    // The renderer is looked up by serial, not kept as a pointer, because it may be gone; then the
    // id is just forgotten.
    if (Renderer* renderer = Renderer::findBySerial(_rendererSerial)) renderer->destroyTexture(_id);
    _id = 0;
}

}  // namespace ke
