#pragma once

#include "game/navigation/FocusButton.h"

// The focus button of the battle display. The touches it claims go no further, so a build
// button over the field never also reaches the field.
class ButtonSprite : public FocusButton {
  public:
    static ButtonSprite* create(const char* normalFile);
    static ButtonSprite* create(const char* normalFile, const char* secondFile);

  protected:
    bool swallowsTouches() const override { return true; }

  private:
    ButtonSprite() = default;
};
