#pragma once

#include "game/navigation/FocusButton.h"

// The focus button of the title screen, the result screen and the pause list. It lets the
// touches it claims through to the listeners below, and gives up its touch listener when it
// leaves the stage.
class MorvikMenu : public FocusButton {
  public:
    static MorvikMenu* create(const char* normalFile);
    static MorvikMenu* create(const char* normalFile, const char* secondFile);

    void onExit() override;

  protected:
    bool swallowsTouches() const override { return false; }

  private:
    MorvikMenu() = default;
};
