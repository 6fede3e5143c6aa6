/*
 * Opens the SDL window with its renderer and turns SDL's event queue into input for the game.
 * open() builds everything in a fixed order and hands back either a complete window or null with
 * an error text; whatever was already made is then undone by the destructor. Once per pump, queued
 * events pass through handle(), which keeps the table of open controllers itself and leaves the
 * rest to the router. A close request is only remembered, and pumpEvents() reports it by returning
 * false.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyMapping.h"

namespace ke {

namespace {

// The largest scale (at most 1) at which the design size fits the display's usable area.
float fittingScale(int designWidth, int designHeight) {
    // Works only once SDL video is running. With a 1000x1000 design and a usable area of 2000x800
    // the candidates are 1, 1.84 and 0.736, so the window becomes 736x736. When the display's size
    // is unknown the design size is used unscaled.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    const float margin = 0.92f;  // leave room for window decorations
    return std::min({1.0f, margin * usable.w / designWidth, margin * usable.h / designHeight});
}

// SDL knows the common controllers itself; a gamecontrollerdb.txt among the resources (the
// community database's format) adds or corrects mappings without a rebuild.
void loadControllerMappings() {
    const std::string path = FileUtils::getInstance()->fullPathForFilename("gamecontrollerdb.txt");
    if (path.empty()) return;
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) ke::log("controllers: cannot read %s: %s", path.c_str(), SDL_GetError());
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config, std::string& error) {
    // The last argument, 0, keeps a driver already chosen in the environment. This and the signal
    // hint must come before SDL starts, since SDL reads both while initializing. With the hint
    // set, SDL leaves SIGINT and SIGTERM alone instead of turning them into quit events.
    if (config.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (config.headless ? 0 : SDL_INIT_GAMECONTROLLER);
    if (SDL_InitSubSystem(systems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after SDL has started, because the destructor shuts the subsystems down again.
    // From here on an early return cleans up by itself.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->_headless = config.headless;

    // SDL applies GL attributes when a window is created, so they have to be set before that.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const float scale = config.scale > 0
                            ? config.scale
                            : (config.headless ? 1 : fittingScale(config.designWidth, config.designHeight));
    // Adding 0.5 rounds to the nearest pixel; the lower bound of 1 keeps a tiny scale from asking
    // for an empty window.
    const int width = std::max(1, static_cast<int>(config.designWidth * scale + 0.5f));
    const int height = std::max(1, static_cast<int>(config.designHeight * scale + 0.5f));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags | SDL_WINDOW_OPENGL);
    // Where no OpenGL window can be had, a plain one still lets the renderer fall back to
    // software.
    if (!window->_window)
        window->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!config.headless) {
        ke::log("window: %dx%d%s", width, height, config.fullscreen ? ", fullscreen" : "");
        loadControllerMappings();
    }
    window->_renderer = SdlRenderer::create(window->_window, config.designWidth, config.designHeight,
                                            config.vsync && !config.headless);
    if (!window->_renderer) {
        error = "no renderer could be created (OpenGL, OpenGL ES 2 and software all failed)";
        return nullptr;
    }
    return window;
}

DesktopWindow::~DesktopWindow() {
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    // The renderer was created on the window, so it goes first; the window may be null when open()
    // failed halfway.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Window units, not drawable pixels: on a high-DPI display the two can differ.
void DesktopWindow::getFrameSize(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

void DesktopWindow::toggleFullscreen() {
    // The state is asked of SDL each time, not kept here, so it also holds after a fullscreen
    // start.
    const bool fullscreen = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ke::log("window: cannot %s fullscreen: %s", fullscreen ? "leave" : "enter", SDL_GetError());
        return;
    }
    ke::log("window: fullscreen %s", fullscreen ? "off" : "on");
}

bool DesktopWindow::pumpEvents(WindowInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
    return !_closed;
}

void DesktopWindow::handle(const SDL_Event& event, WindowInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event `which` is a device index, in a removed event an instance id. The
            // table is therefore keyed by the instance id, looked up after opening. A controller
            // must be open for SDL to report its buttons and axes.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = _controllers.find(event.cdevice.which); it != _controllers.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                _controllers.erase(it);
            }
            return;
        default:
            break;
    }
    int width = 0, height = 0;
    // Read afresh for each event, as the window can be resized between two events of the same
    // pump.
    getFrameSize(width, height);
    switch (_router.route(event, width, height, input)) {
        case WindowEventRouter::Action::Close:
            _closed = true;
            break;
        case WindowEventRouter::Action::ToggleFullscreen:
            toggleFullscreen();
            break;
        case WindowEventRouter::Action::None:
            break;
    }
}

}  // namespace ke
