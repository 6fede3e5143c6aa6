#pragma once

#include <memory>
#include <string>

#include "engine/render/NullRenderer.h"

namespace ke {
class DesktopWindow;
class GLView;
}  // namespace ke
class BotCamera;

// The engine around the bot's battles, set up as the desktop program sets it up: the view of the
// design size, the battle and its result screen registered, a writable folder of its own. Without
// screenshots nothing touches SDL video: the battles run on the null renderer.
class BotHost {
  public:
    BotHost();
    ~BotHost();
    BotHost(const BotHost&) = delete;
    BotHost& operator=(const BotHost&) = delete;

    // `screenshotDir` empty: headless on the null renderer. False with a reason in `error`.
    bool open(const std::string& screenshotDir, std::string& error);

    ke::GLView& view() const { return *m_view; }
    // Writes the running scene's state as the desktop program's --dump-state does.
    static bool dumpState(const std::string& file);
    // Null unless screenshots were asked for.
    BotCamera* camera() const { return m_camera.get(); }

  private:
    void useOwnDataFolder();

    std::unique_ptr<ke::DesktopWindow> m_window;
    std::unique_ptr<BotCamera> m_camera;
    ke::NullRenderer m_null;
    ke::GLView* m_view = nullptr;
    std::string m_ownDataDir;
};
