/*
 * Draws one picture as nine-slice pieces laid out for the node's current size. All create
 * functions go through make(), and both init paths end in initWithSpriteFrame(), which retains the
 * frame and starts the node at the picture's size. draw() lays the pieces out again on each call,
 * so new cap insets or a new size take effect without any rebuilding.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {

namespace {

template <class Init>
Scale9Sprite* make(Init init) {
    auto* sprite = new Scale9Sprite();
    return autoreleased(sprite, init(sprite));
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(filename, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown name is logged but still yields a node: initWithSpriteFrame() accepts null and
    // leaves it empty. Sprite returns nullptr in the same case.
    if (!frame) ke::log("Scale9Sprite: no sprite frame named %s", name.c_str());
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    if (_frame) _frame->release();
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        // Like a sprite, a missing picture gives an empty node rather than no node.
        ke::log("Scale9Sprite: cannot load image %s", filename.c_str());
        return initWithSpriteFrame(nullptr, capInsets);
    }
    return initWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (frame) frame->retain();
    _frame = frame;
    _capInsets = capInsets;
    // Must follow the assignment of _frame, which getOriginalSize() reads; a null frame gives size
    // zero.
    setContentSize(getOriginalSize());
    return true;
}

// This is the size of the trimmed rectangle, not the frame's untrimmed size: a 100x40 picture
// trimmed to 90x30 counts as 90x30.
Size Scale9Sprite::getOriginalSize() const {
    return _frame ? _frame->getRect().size : Size::ZERO;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_frame || !_frame->getTexture()) return;
    const TextureId id = _frame->getTexture()->getRendererId(renderer);
    if (!id) return;
    const Rect& rect = _frame->getRect();
    TextureRegion region;
    region.x = rect.origin.x;
    region.y = rect.origin.y;
    region.width = rect.size.width;
    region.height = rect.size.height;
    // Width and height above stay the picture's own even for a turned frame; this flag alone tells
    // the quad builder about the turn.
    region.rotated = _frame->isRotated();
    region.textureWidth = static_cast<float>(_frame->getTexture()->getPixelsWide());
    region.textureHeight = static_cast<float>(_frame->getTexture()->getPixelsHigh());
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const NineSlicePiece& piece : layoutNineSlice(rect.size, _capInsets, getContentSize())) {
        RenderVertex corners[4];
        makeTexturedQuad(corners, nodeToWorld, piece.target, region, piece.s0, piece.t0, piece.s1, piece.t1,
                         color);
        renderer.drawQuad(id, _blendFunc.toBlendMode(), corners);
    }
}

}  // namespace ke
