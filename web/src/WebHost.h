#pragma once

#include <memory>
#include <string>

#include "desktop/CloudAccountActions.h"
#include "desktop/CloudLogin.h"
#include "desktop/DesktopHostBridge.h"
#include "engine/host/DesktopWindow.h"
#include "engine/host/ViewInput.h"

namespace ke {
class GLView;
}

namespace kelvane {

// The game in a browser tab. The page's canvas is the window (SDL on the browser), so mouse, touch
// and the keys of a remote arrive as on the desktop; the browser's frame callback calls step() once
// per displayed frame. The cloud service is the page's own origin; the page's login form logs in, and
// so does the game's own account panel (typed on the canvas, or with its on-screen keyboard).
class WebHost : public ke::ViewInput {
  public:
    WebHost() = default;
    ~WebHost() override;

    // Opens the canvas and starts the game's first scene; false (and logged) when it cannot.
    bool start(const std::string& cloudUrl);
    // One frame: the time since the last one (at most 0.1 s), the events, the game.
    void step(double nowMs);

    void login(const std::string& account, const std::string& password, bool mayRegister);
    // The running scene as the desktop's --dump-state writes it.
    std::string dumpState() const;
    int frames() const { return m_frames; }

    void onVisibilityChanged(bool visible) override;

  private:
    std::unique_ptr<ke::DesktopWindow> m_window;
    std::unique_ptr<DesktopHostBridge> m_bridge;
    std::unique_ptr<CloudLogin> m_login;
    std::unique_ptr<CloudAccountActions> m_accountActions;
    std::string m_cloudUrl;
    double m_lastMs = -1;
    int m_frames = 0;
};

}  // namespace kelvane
