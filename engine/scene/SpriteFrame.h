#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

namespace ke {

// A picture inside a texture, as an atlas describes it.
// - rect: the pixels in the texture, origin at the texture's top-left, y down; width and height are
//   the picture's own (for a rotated frame the texture holds them turned a quarter clockwise).
// - offset: how far the trimmed picture's centre lies from the original picture's centre (y up).
// - originalSize: the picture's size before transparent borders were trimmed away.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    Texture2D* _texture;
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace ke
