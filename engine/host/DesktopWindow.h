#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/host/WindowEventRouter.h"
#include "engine/host/WindowInput.h"
#include "engine/host/WindowPlacement.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace ke {

class GLView;

struct WindowConfig {
    std::string title;
    bool headless = false;  // SDL's offscreen video driver: no display needed, nothing shown
    bool fullscreen = false;
    float scale = 0;  // window size = design size × scale; 0: as large as fits the display
    // Where the window stood when the game last ended (width 0: nowhere); used when no scale is asked for.
    ScreenRect remembered;
    // The picture the window manager shows for it, a resource name.
    std::string icon;
    bool vsync = true;
    int designWidth = 540;
    int designHeight = 960;
};

// The desktop window and its renderer: a portrait, resizable window sized to the display (or where
// it was last time), the mouse as touch 0 and real touches as 1, 2, …, keyboard and game
// controllers as the remote, F11 and Alt+Enter for fullscreen. Headless, the same code runs on
// SDL's offscreen driver.
class DesktopWindow {
  public:
    // nullptr with the reason in `error` when SDL, the window or every renderer fails.
    static std::unique_ptr<DesktopWindow> open(const WindowConfig& config, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SdlRenderer* getRenderer() const { return _renderer.get(); }
    bool isHeadless() const { return _headless; }
    // Window size in the units of mouse and touch positions.
    void getFrameSize(int& width, int& height) const;
    // Makes this window's renderer the director's and gives the director a view of the window at the
    // design size. The view is retained for the caller, who releases it after the director is done.
    GLView* showDirector(float designWidth, float designHeight);
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's place and size the last time it was neither fullscreen nor maximised.
    const ScreenRect& windowedPlace() const { return _windowed; }

    // Hands every pending event to `input`; false once the window was closed.
    bool pumpEvents(WindowInput& input);
    // Starts the game controllers (none headless): once the first frame is shown, which their start
    // (device scan, mappings) would hold up. Those already plugged in arrive as events.
    void startControllers();

  private:
    DesktopWindow() = default;
    void handle(const SDL_Event& event, WindowInput& input);
    void rememberWindowedPlace();
    void setIcon(const std::string& resource);

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    bool _headless = false;
    bool _closed = false;
    bool _controllersStarted = false;
    ScreenRect _windowed;
    WindowEventRouter _router;
    std::map<int, void*> _controllers;
};

}  // namespace ke
