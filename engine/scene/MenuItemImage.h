#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SpriteFrame.h"

namespace ke {

// A menu item of image files: normal, selected and (optionally) disabled pictures. An empty file
// name means no picture for that state.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback = nullptr);

    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, const Callback& callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace ke
