#include "desktop/DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "desktop/ResourceCheck.h"
#include "desktop/StopSignals.h"
#include "desktop/WindowSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/Seed.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/PicturePrefetch.h"
#include "engine/scene/Scene.h"
#include "game/host/JavaCall.h"
#include "game/navigation/ScreenRequests.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"
#include "tools/engine-demo/EngineDemoScene.h"

namespace kelvane {

namespace {

constexpr float kStep = 1.0f / 60;
// A stall (a debugger, a dragged window) must not throw the game a whole second at once.
constexpr float kLongestStep = 0.1f;
constexpr int kDesignWidth = 540;
constexpr int kDesignHeight = 960;

// With KELVANE_TIMINGS set, the moments start-up and teardown are measured from, as microseconds
// of the system clock, so that a script can hold them against its own clock around the process.
void stamp(const char* moment) {
    if (!std::getenv("KELVANE_TIMINGS")) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("timing %s %lld\n", moment,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
}

std::string runningSceneClass() {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    return scene ? ke::StateDumpRegistry::className(typeid(*scene)) : "";
}

bool capturesFrames(const ke::InputScript& script) {
    return std::ranges::any_of(script.events(), [](const ke::ScriptEvent& event) {
        return event.kind == ke::ScriptEvent::Kind::Screenshot;
    });
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {
    for (const TimedScreenshot& shot : _options.screenshots) _screenshots.add(shot);
}

DesktopHost::~DesktopHost() {
    // Requests in flight would answer into a torn-down game: the client goes first. Then scenes
    // and caches, while the renderer that holds their textures still exists.
    ke::HttpClient::destroyInstance();
    ke::Director::getInstance()->reset();
    ke::shutDownEngineServices();
    if (_view) _view->release();
    if (_bridge && HostBridge::current() == _bridge.get()) HostBridge::install(nullptr);
    _window.reset();
}

int DesktopHost::run() {
    StopSignals::install();
    stamp("main");
    if (!open()) return 1;
    stamp("window");
    if (!startFirstScene()) return 1;
    stamp("scene");
    startCloud();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (_options.frames < 0 || _frames < _options.frames) {
        const auto frameStart = Clock::now();
        if (StopSignals::requested()) {
            ke::log("kelvane: signal %d, ending the game", StopSignals::received());
            break;
        }
        if (!_window->pumpEvents(*this)) break;
        float dt = kStep;
        if (!_options.fixedStep) {
            dt = std::min(kLongestStep, std::chrono::duration<float>(frameStart - last).count());
            last = frameStart;
        }
        applyScriptEvents();
        frame(dt);
        if (_frames == 1) {
            stamp("first-frame");
            // What the first scene did not ask for is not kept.
            ke::PicturePrefetch::getInstance().finish();
            _window->startControllers();
        }
        if (_quit || ke::Director::getInstance()->isEnded()) break;
        // With vsync the present already waited; without it (or headless) keep to 60 frames a second.
        if (!_options.fixedStep)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(kStep));
    }
    const bool finished = finish();
    stamp("teardown");
    return finished ? 0 : 1;
}

bool DesktopHost::open() {
    const std::string resources = ke::FileUtils::getInstance()->getResourceRoot();
    if (const std::string problem = resourceProblem(resources); !problem.empty()) {
        std::fprintf(stderr, "kelvane: %s\n", problem.c_str());
        return false;
    }
    // The first scene's pictures decode on another core while this one opens the store, the window
    // and the video driver.
    ke::PicturePrefetch::getInstance().start(ke::SceneRegistry::getInstance().picturesFor(
        _options.startScene.empty() ? std::string(TitleRequest::NAME) : _options.startScene));
    if (_options.seed) setenv("KELVANE_SEED", std::to_string(*_options.seed).c_str(), 1);
    if (!_options.cloudUrl.empty()) setenv("KELVANE_CLOUD_URL", _options.cloudUrl.c_str(), 1);
    if (!_options.cloudAccount.empty()) setenv("KELVANE_CLOUD_ACCOUNT", _options.cloudAccount.c_str(), 1);
    const char* cloud = std::getenv("KELVANE_CLOUD_URL");
    _bridge = std::make_unique<DesktopHostBridge>(cloud ? cloud : "");
    HostBridge::install(_bridge.get());
    const long clockSeed = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    srand48(ke::seedFor(clockSeed));

    if (!_options.scriptFile.empty()) {
        std::string error;
        if (!_script.load(_options.scriptFile, error)) {
            std::fprintf(stderr, "kelvane: %s\n", error.c_str());
            return false;
        }
    }
    ke::WindowConfig config;
    config.title = "Kelvane Defense";
    config.headless = _options.headless;
    config.fullscreen = _options.fullscreen;
    config.scale = _options.windowScale;
    config.icon = "app_icon.png";
    if (remembersWindow()) {
        const WindowSettings settings = WindowSettings::load(*ke::UserDefault::getInstance());
        config.fullscreen = settings.fullscreen;
        config.remembered = settings.place;
    }
    config.designWidth = kDesignWidth;
    config.designHeight = kDesignHeight;
    std::string error;
    _window = ke::DesktopWindow::open(config, error);
    if (!_window) {
        std::fprintf(stderr, "kelvane: %s\n", error.c_str());
        return false;
    }
    _view = _window->showDirector(kDesignWidth, kDesignHeight);
    ke::Director* director = ke::Director::getInstance();
    director->setAnimationInterval(kStep);
    director->setRunUnseen(_options.headless && _options.screenshots.empty() && !capturesFrames(_script));
    return true;
}

bool DesktopHost::startFirstScene() {
    ke::SceneRegistry& registry = ke::SceneRegistry::getInstance();
    if (!registry.has(EngineDemoScene::kRegisteredName)) EngineDemoScene::registerWith(registry);
    ke::Director* director = ke::Director::getInstance();
    if (ke::Application* application = ke::Application::getInstance()) {
        if (!application->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "kelvane: the game did not start\n");
            return false;
        }
    }
    std::string start = _options.startScene;
    // A scene the game asked for shows from the next frame: the Director holds it already.
    if (start.empty() && director->getSceneCount() > 0) return true;
    if (start.empty())
        start = registry.has(TitleRequest::NAME) ? TitleRequest::NAME : EngineDemoScene::kRegisteredName;
    ke::Scene* scene = registry.create(start);
    if (!scene) {
        std::string name, argument, known;
        ke::SceneRegistry::split(start, name, argument);
        for (const std::string& n : registry.names()) known += " " + n;
        std::fprintf(stderr, "kelvane: %s \"%s\" (scenes:%s)\n",
                     registry.has(name) ? "cannot start" : "no scene named", start.c_str(), known.c_str());
        return false;
    }
    if (director->getSceneCount() > 0) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    return true;
}

// Nobody is logged in until the service says so: an id left in the store by an earlier run would
// send uploads that carry no token. The game plays on the local save until the login arrives.
void DesktopHost::startCloud() {
    Userdata::setSignedInUser(NetworkHelper::NO_USER);
    _accountActions = std::make_unique<CloudAccountActions>(*_bridge);
    _bridge->setAccountActions([this](const AccountRequest& request) { _accountActions->run(request); });
    const std::string url = JavaCall::getBaseUrl();
    const char* account = std::getenv("KELVANE_CLOUD_ACCOUNT");
    const char* password = std::getenv("KELVANE_CLOUD_PASSWORD");
    if (url.empty() || !account || !*account) {
        ke::log("cloud: %s; the save stays on this device",
                url.empty() ? "no service (--cloud or KELVANE_CLOUD_URL)"
                            : "no account (--account or KELVANE_CLOUD_ACCOUNT)");
        return;
    }
    if (!password || !*password) {
        ke::log("cloud: KELVANE_CLOUD_PASSWORD is not set; the save stays on this device");
        return;
    }
    _login = std::make_unique<CloudLogin>(*_bridge, url,
                                          CloudLogin::Account{account, password, _options.registerAccount});
    _login->start();
}

void DesktopHost::frame(float dt) {
    ke::Director* director = ke::Director::getInstance();
    ke::Renderer* seen = _window->getRenderer();
    director->setRenderer(frameIsSeen(dt) ? seen : &_unseenFrames);
    director->mainLoop(dt);
    // Game time counts frames as they were asked for, before any game speed-up.
    _now += dt;
    ++_frames;
    for (const std::string& file : _scriptScreenshots) saveScreenshot(file);
    _scriptScreenshots.clear();
    for (const std::string& file : _screenshots.takeDue(_now)) saveScreenshot(file);
}

// Headless, nobody sees a frame unless it is captured: its logic runs in full, but composing it on
// the (software) GL device would only cost time, most of a long scripted run's.
bool DesktopHost::frameIsSeen(float dt) const {
    return !_options.headless || !_scriptScreenshots.empty() || _screenshots.hasDue(_now + dt);
}

void DesktopHost::applyScriptEvents() {
    using Kind = ke::ScriptEvent::Kind;
    if (const ke::ScriptEvent* until = _script.holding(); until && stateReads(until->file, until->value))
        _script.release(_now);
    for (const ke::ScriptEvent& event : _script.takeDue(_now)) {
        if (ke::InputScript::deliverInput(event, *_view)) continue;
        switch (event.kind) {
            case Kind::Screenshot:
                _scriptScreenshots.push_back(event.file);
                break;
            case Kind::Dump:
                dumpState(event.file);
                break;
            case Kind::Quit:
                _quit = true;
                break;
            default:
                break;
        }
    }
}

void DesktopHost::onVisibilityChanged(bool visible) {
    goTo(_presence.setMinimised(!visible));
}

void DesktopHost::onFocusChanged(bool focused) {
    goTo(_presence.setFocused(focused));
}

void DesktopHost::onScroll(float notches, float x, float y) {
    _view->handleMouseScroll(notches, x, y);
}

// Away, nothing runs and the music pauses, as when a phone leaves the app.
void DesktopHost::goTo(WindowPresence::Change change) {
    if (change == WindowPresence::Change::None) return;
    const bool away = change == WindowPresence::Change::ToBackground;
    ke::log("window: %s",
            away ? "minimised or in the background, the game pauses" : "back, the game goes on");
    ke::Director* director = ke::Director::getInstance();
    ke::Application* application = ke::Application::getInstance();
    if (!away) {
        if (application) application->applicationWillEnterForeground();
        director->startAnimation();
    } else {
        _view->cancelAllTouches();
        if (application) application->applicationDidEnterBackground();
        director->stopAnimation();
    }
}

bool DesktopHost::saveScreenshot(const std::string& file) {
    if (ke::render::saveScreenshot(file)) {
        std::printf("screenshot %s (%.2f s, frame %d)\n", file.c_str(), _now, _frames);
        // Whoever reads the output through a pipe hears of each picture as it is written.
        std::fflush(stdout);
        return true;
    }
    std::fprintf(stderr, "kelvane: could not write the screenshot %s\n", file.c_str());
    _failed = true;
    return false;
}

// A string member reads as its text, any other as its JSON.
bool DesktopHost::stateReads(const std::string& member, const std::string& value) const {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    const auto state = nlohmann::json::parse(ke::StateDumpRegistry::getInstance().dump(runningSceneClass(), scene),
                                             nullptr, false);
    if (!state.is_object() || !state.contains(member)) return false;
    const auto& read = state[member];
    return (read.is_string() ? read.get<std::string>() : read.dump()) == value;
}

bool DesktopHost::dumpState(const std::string& file) {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    if (ke::StateDumpRegistry::getInstance().write(file, runningSceneClass(), scene)) return true;
    std::fprintf(stderr, "kelvane: could not write the state to %s\n", file.c_str());
    _failed = true;
    return false;
}

// A window opened at a size or fullscreen asked for on the command line is that run's business; only
// a window left to the game is remembered and restored.
bool DesktopHost::remembersWindow() const {
    return !_options.headless && _options.windowScale <= 0 && !_options.fullscreen;
}

bool DesktopHost::finish() {
    if (remembersWindow()) {
        WindowSettings settings;
        settings.fullscreen = _window->isFullscreen();
        settings.place = _window->windowedPlace();
        settings.store(*ke::UserDefault::getInstance());
    }
    if (!_options.dumpStateFile.empty()) dumpState(_options.dumpStateFile);
    for (const TimedScreenshot& shot : _screenshots.pending()) {
        std::fprintf(stderr, "kelvane: the run ended at %.2f s, before the screenshot at %.2f s (%s)\n", _now,
                     shot.time, shot.file.c_str());
        _failed = true;
    }
    std::fflush(stdout);
    return !_failed;
}

}  // namespace kelvane
