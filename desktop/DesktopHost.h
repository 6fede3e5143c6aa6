#pragma once

#include <memory>
#include <string>

#include "desktop/CloudAccountActions.h"
#include "desktop/CloudLogin.h"
#include "desktop/DesktopHostBridge.h"
#include "desktop/HostOptions.h"
#include "desktop/InputScript.h"
#include "desktop/ScreenshotPlan.h"
#include "desktop/WindowPresence.h"
#include "engine/host/DesktopWindow.h"
#include "engine/host/ViewInput.h"
#include "engine/render/NullRenderer.h"

namespace ke {
class GLView;
}

namespace kelvane {

// The desktop program's run: opens the window (or the offscreen one), starts the first scene and
// drives the Director frame by frame. Window input, scripted input and screenshots all go through
// the same view and renderer the game draws with.
class DesktopHost : public ke::ViewInput {
  public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost() override;

    // The program's exit status: 0 when everything asked for was done.
    int run();

    // Window input, in window pixels with y down.
    void onVisibilityChanged(bool visible) override;
    void onFocusChanged(bool focused) override;
    void onScroll(float notches, float x, float y) override;

  private:
    bool open();
    bool startFirstScene();
    void startCloud();
    void frame(float dt);
    bool frameIsSeen(float dt) const;
    void applyScriptEvents();
    bool stateReads(const std::string& member, const std::string& value) const;
    bool saveScreenshot(const std::string& file);
    bool dumpState(const std::string& file);
    bool finish();
    void goTo(WindowPresence::Change change);
    bool remembersWindow() const;

    HostOptions _options;
    std::unique_ptr<ke::DesktopWindow> _window;
    std::unique_ptr<DesktopHostBridge> _bridge;
    std::unique_ptr<CloudLogin> _login;
    std::unique_ptr<CloudAccountActions> _accountActions;
    ke::NullRenderer _unseenFrames;
    ke::InputScript _script;
    ScreenshotPlan _screenshots;
    std::vector<std::string> _scriptScreenshots;
    double _now = 0;
    int _frames = 0;
    bool _quit = false;
    bool _failed = false;
    WindowPresence _presence;
};

}  // namespace kelvane
