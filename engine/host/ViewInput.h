#pragma once

#include "engine/host/WindowInput.h"

namespace ke {

class GLView;

// Window input handed to the game's view the way every host does it: touches, keys and the window's
// size. A host derives from it and sets `_view` once it has made the view.
class ViewInput : public WindowInput {
  public:
    void onTouch(TouchPhase phase, int id, float x, float y) override;
    void onKey(int remoteKey, bool pressed) override;
    void onResize(int width, int height) override;
    // Text goes to the field that has the keyboard (TextEntry).
    bool wantsText() const override;
    void onText(const std::string& utf8) override;
    void onTextErase() override;
    void onTextSubmit() override;

  protected:
    GLView* _view = nullptr;
};

}  // namespace ke
