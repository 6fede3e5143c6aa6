#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/TexturedQuad.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace ke {

// A picture: a whole image file, a part of one, or an atlas frame. The content size is the
// picture's untrimmed size; the texture colour is multiplied by the node's colour and opacity.
// A sprite whose image cannot be loaded has size 0 and draws nothing.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr when no loaded atlas has the frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return _texture; }
    // The whole texture becomes the picture.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);

    // A rectangle in the texture's pixels (origin at its top-left; for an atlas frame, inside the
    // atlas). The content size becomes the rectangle's size and any trimming is forgotten.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }

    void setSpriteFrame(SpriteFrame* frame);
    // An unknown name leaves the sprite as it is (and is logged).
    void setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    void setDisplayFrame(const std::string& name) { setSpriteFrame(name); }
    // The frame last set, or nullptr when the picture was set otherwise.
    SpriteFrame* getSpriteFrame() const { return _frame; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _frame; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The picture's place in the node: the trimmed rectangle inside the untrimmed content box,
    // mirrored by the flips. Particle and nine-slice drawing reuse the same numbers.
    Rect getPictureRect() const;
    TextureRegion getTextureRegion() const;

  private:
    void setFrameRetained(SpriteFrame* frame);
    void setTextureRetained(Texture2D* texture);

    Texture2D* _texture = nullptr;
    SpriteFrame* _frame = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc;
};

}  // namespace ke
