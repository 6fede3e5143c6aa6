#include "engine/host/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/GraphicsDevices.h"
#include "engine/host/KeyMapping.h"
#include "engine/platform/FileUtils.h"

namespace ke {

namespace {

ScreenRect usableArea(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

std::vector<ScreenRect> usableAreas() {
    std::vector<ScreenRect> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
        areas.push_back(usableArea(display));
    return areas;
}

// Where the window opens: at the size asked for, else where it was left when that still fits the
// displays, else filling the main display's usable area up to the margin; centred unless remembered.
ScreenRect initialPlace(const WindowConfig& config) {
    if (config.scale <= 0 && !config.headless && config.remembered.width > 0) {
        const ScreenRect remembered = WindowPlacement::restore(config.remembered, usableAreas(),
                                                               config.designWidth, config.designHeight);
        if (remembered.width > 0) return remembered;
    }
    float scale = config.scale;
    if (scale <= 0)
        scale = config.headless
                    ? 1
                    : WindowPlacement::fittingScale(usableArea(0), config.designWidth, config.designHeight);
    return {WindowPlacement::kUnplaced, WindowPlacement::kUnplaced,
            std::max(1, static_cast<int>(config.designWidth * scale + 0.5f)),
            std::max(1, static_cast<int>(config.designHeight * scale + 0.5f))};
}

// The community database of controller mappings as distributions install it, the first found.
// SDL reads SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE on its own.
std::string systemControllerDatabase() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::error_code error;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::filesystem::path dir = list.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        for (const char* name :
             {"sdl2/gamecontrollerdb.txt", "SDL_GameControllerDB/gamecontrollerdb.txt",
              "gamecontrollerdb/gamecontrollerdb.txt", "sdl-jstest/gamecontrollerdb.txt"}) {
            if (std::filesystem::is_regular_file(dir / name, error)) return (dir / name).string();
        }
    }
    return "";
}

void addControllerMappings(const std::string& path) {
    if (path.empty()) return;
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        ke::log("controllers: cannot read %s: %s", path.c_str(), SDL_GetError());
    } else {
        ke::log("controllers: %d mappings from %s", added, path.c_str());
    }
}

// SDL knows the common controllers itself; the system's copy of the community database adds the
// rest, and a gamecontrollerdb.txt among the resources corrects both without a rebuild.
void loadControllerMappings() {
    addControllerMappings(systemControllerDatabase());
    addControllerMappings(FileUtils::getInstance()->fullPathForFilename("gamecontrollerdb.txt"));
}

// The renderer an earlier start found fastest on this machine, kept in the data folder so that later
// starts neither try GL again nor load a GL driver the software renderer does not use. Removing the
// file (or setting SDL_RENDER_DRIVER) makes the game choose again.
const char* const kFastestRendererFile = "renderer.txt";

std::string rememberedRenderer() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kFastestRendererFile;
    std::string name = FileUtils::getInstance()->getStringFromFile(path);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }),
               name.end());
    return name == "opengl" || name == "opengles2" || name == "software" ? name : "";
}

// Without a graphics device the answer is known before measuring; it is not remembered, so that a
// device added later is measured at the next start.
std::string fastestRenderer() {
    if (std::string remembered = rememberedRenderer(); !remembered.empty()) return remembered;
    if (GraphicsDevices::anyIn()) return "";
    ke::log("renderer: no graphics device; the software renderer draws");
    return "software";
}

void rememberFastestRenderer(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    files->writeStringToFile(name + "\n", files->getWritablePath() + kFastestRendererFile);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config, std::string& error) {
    if (config.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->_headless = config.headless;

    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const ScreenRect place = initialPlace(config);
    const int x = place.x == WindowPlacement::kUnplaced ? SDL_WINDOWPOS_CENTERED : place.x;
    const int y = place.y == WindowPlacement::kUnplaced ? SDL_WINDOWPOS_CENTERED : place.y;
    const int width = place.width;
    const int height = place.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool setting = hint && *hint;
    const std::string fastest = setting ? "" : fastestRenderer();
    // The software renderer needs no GL: a window without it loads no GL driver (Mesa's maps 50 MB).
    const bool needsGl = (setting ? std::string(hint) : fastest) != "software";
    window->_window =
        SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags | (needsGl ? SDL_WINDOW_OPENGL : 0));
    if (!window->_window)
        window->_window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_windowed = {x, y, width, height};
    if (!config.headless) {
        window->rememberWindowedPlace();
        ke::log("window: %dx%d%s", width, height, config.fullscreen ? ", fullscreen" : "");
        window->setIcon(config.icon);
    }
    window->_renderer = SdlRenderer::create(window->_window, config.designWidth, config.designHeight,
                                            config.vsync && !config.headless, fastest);
    if (window->_renderer && !setting && window->_renderer->getDriverName() != fastest)
        rememberFastestRenderer(window->_renderer->getDriverName());
    if (!window->_renderer) {
        error = "no renderer could be created (OpenGL, OpenGL ES 2 and software all failed)";
        return nullptr;
    }
    return window;
}

DesktopWindow::~DesktopWindow() {
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (_controllersStarted ? SDL_INIT_GAMECONTROLLER : 0));
}

void DesktopWindow::startControllers() {
    if (_headless || _controllersStarted) return;
    _controllersStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        ke::log("controllers: cannot start them: %s", SDL_GetError());
        _controllersStarted = false;
        return;
    }
    loadControllerMappings();
}

void DesktopWindow::getFrameSize(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

GLView* DesktopWindow::showDirector(float designWidth, float designHeight) {
    Renderer::setCurrent(getRenderer());
    Director* director = Director::getInstance();
    director->setRenderer(getRenderer());
    GLView* view = GLView::create();
    view->retain();
    int width = 0, height = 0;
    getFrameSize(width, height);
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(designWidth, designHeight);
    director->setOpenGLView(view);
    return view;
}

void DesktopWindow::setIcon(const std::string& resource) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(resource);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        ke::log("window: no icon (%s)", resource.c_str());
        return;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

bool DesktopWindow::isFullscreen() const {
    return SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A fullscreen or maximised window says nothing about where the player wants the window itself.
void DesktopWindow::rememberWindowedPlace() {
    if (isFullscreen() || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
    // A window opened at (x, y) has its frame there, while its position is read back as the
    // place of its content: without the frame's width the window would creep down at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) == 0) {
        _windowed.x -= left;
        _windowed.y -= top;
    }
}

void DesktopWindow::toggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ke::log("window: cannot %s fullscreen: %s", fullscreen ? "leave" : "enter", SDL_GetError());
        return;
    }
    ke::log("window: fullscreen %s", fullscreen ? "off" : "on");
}

bool DesktopWindow::pumpEvents(WindowInput& input) {
    // Asked for only while a field wants it: on a phone or a television this is the system's keyboard.
    if (input.wantsText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input.wantsText()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
    return !_closed;
}

void DesktopWindow::handle(const SDL_Event& event, WindowInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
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
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                rememberWindowedPlace();
            break;
        default:
            break;
    }
    int width = 0, height = 0;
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
