#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace ke {

// A picture that stretches without stretching its borders: the cap insets are the stretchable
// centre in the picture's pixels (origin top-left), clamped to the picture. The content size is
// the size it is stretched to; it starts as the picture's size.
class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    bool initWithFile(const std::string& filename, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const;
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    SpriteFrame* _frame = nullptr;
    Rect _capInsets;
    BlendFunc _blendFunc;
};

}  // namespace ke
