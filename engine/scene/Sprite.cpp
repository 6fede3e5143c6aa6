/*
 * Holds a texture, a rectangle in it and possibly an atlas frame, and draws them as one quad. Each
 * way of setting a picture ends in the three-argument setTextureRect(), which also sets the
 * content size. The two Retained setters are where the owned pointers change, which keeps the
 * reference counts balanced. A file name is looked up among the pictures packed into atlas pages
 * first and goes to the texture cache only when no page has it.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

namespace {

template <class Init>
Sprite* make(Init init) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, init(sprite));
}

// The zero rectangle for a null texture is what makes setTexture(nullptr) leave a sprite of size
// zero.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, wholeTexture(texture), false); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    // Tested before make(), so an unknown frame name costs no node.
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) ke::log("Sprite: no sprite frame named %s", name.c_str());
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    setFrameRetained(nullptr);
    setTextureRetained(nullptr);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (!init()) return false;
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (!init()) return false;
    // A picture packed into a page: the rectangle is in the picture, so it moves to where the page holds it.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getPictureFrame(filename)) {
        setTextureRetained(frame->getTexture());
        // With the picture held at (100, 50) in the page, a requested rectangle at (10, 5) becomes
        // (110, 55); its size is unchanged. The frame itself is not kept, so getSpriteFrame()
        // stays nullptr.
        setTextureRect(Rect(rect.origin + frame->getRect().origin, rect.size));
        return true;
    }
    setTextureRetained(TextureCache::getInstance()->addImage(filename));
    if (!_texture) ke::log("Sprite: cannot load image %s", filename.c_str());
    setTextureRect(_texture ? rect : Rect::ZERO);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    setTextureRetained(texture);
    // The rectangle's own size is passed as the untrimmed size, so the picture counts as having no
    // trimmed borders.
    setTextureRect(texture ? rect : Rect::ZERO, rotated, texture ? rect.size : Size::ZERO);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    setFrameRetained(nullptr);
    setTextureRetained(texture);
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& filename) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getPictureFrame(filename)) {
        // The picture is shown as an atlas frame here, so its trimming applies and
        // getSpriteFrame() returns the page's frame.
        setSpriteFrame(frame);
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // A missing picture is a content problem, not a reason to stop: the sprite stays empty.
    if (!texture) ke::log("Sprite: cannot load image %s", filename.c_str());
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, _rotated, rect.size);
}

// The offset is cleared because it belongs to the trimming of the previous picture; a caller with
// a trimmed frame has to set it afterwards.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rotated = rotated;
    _offset = Vec2::ZERO;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setFrameRetained(frame);
    setTextureRetained(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to come last, since setTextureRect() has just zeroed the offset.
    _offset = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        ke::log("Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// The new frame is retained before the old one is released, so it cannot be freed in between if
// the old one was keeping it alive. Setting the same frame again changes no count, and null just
// lets go, as the destructor does. setTextureRetained() follows the same order.
void Sprite::setFrameRetained(SpriteFrame* frame) {
    if (frame == _frame) return;
    if (frame) frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
}

void Sprite::setTextureRetained(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Centres the trimmed rectangle in the content box, then shifts it by the offset. A 60x40
// rectangle with offset (10, -5) in a 100x80 box lands at x = 20 + 10 = 30 and y = 20 - 5 = 15.
// Flipped in x it moves to 100 - 30 - 60 = 10, flipped in y to 80 - 15 - 40 = 25.
Rect Sprite::getPictureRect() const {
    const Size& box = getContentSize();
    float x = (box.width - _rect.size.width) / 2 + _offset.x;
    float y = (box.height - _rect.size.height) / 2 + _offset.y;
    // A trimmed picture mirrors inside its box, so a flipped frame keeps its place in the animation.
    if (_flippedX) x = box.width - x - _rect.size.width;
    if (_flippedY) y = box.height - y - _rect.size.height;
    return {x, y, _rect.size.width, _rect.size.height};
}

TextureRegion Sprite::getTextureRegion() const {
    TextureRegion region;
    region.x = _rect.origin.x;
    region.y = _rect.origin.y;
    region.width = _rect.size.width;
    region.height = _rect.size.height;
    region.rotated = _rotated;
    // Without a texture the region keeps its default texture size; draw() returns before asking
    // for a region in that case.
    if (_texture) {
        region.textureWidth = static_cast<float>(_texture->getPixelsWide());
        region.textureHeight = static_cast<float>(_texture->getPixelsHigh());
    }
    return region;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    const TextureId id = _texture->getRendererId(renderer);
    if (!id) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // A flip runs the texture coordinate from 1 to 0 instead of 0 to 1. This mirrors the pixels
    // only; getPictureRect() moves the quad to its mirrored place, and a trimmed picture needs
    // both.
    const float s0 = _flippedX ? 1.0f : 0.0f;
    const float t0 = _flippedY ? 1.0f : 0.0f;
    RenderVertex corners[4];
    makeTexturedQuad(corners, nodeToWorld, getPictureRect(), getTextureRegion(), s0, t0, 1 - s0, 1 - t0,
                     color);
    renderer.drawQuad(id, _blendFunc.toBlendMode(), corners);
}

}  // namespace ke
