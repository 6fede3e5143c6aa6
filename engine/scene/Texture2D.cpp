#include "engine/scene/Texture2D.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace ke {

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.empty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Image image) : _image(std::move(image)) {}

Texture2D::~Texture2D() {
    releaseFromRenderer();
}

TextureId Texture2D::getRendererId(Renderer& renderer) {
    if (_id == 0 || _rendererSerial != renderer.getSerial()) {
        releaseFromRenderer();
        _id = renderer.createTexture(_image.width, _image.height, _image.pixels.data());
        _rendererSerial = renderer.getSerial();
    }
    return _id;
}

void Texture2D::releaseFromRenderer() {
    if (_id == 0) return;
    if (Renderer* renderer = Renderer::findBySerial(_rendererSerial)) renderer->destroyTexture(_id);
    _id = 0;
}

}  // namespace ke
