#include "web/src/WebHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/platform/Seed.h"
#include "engine/platform/StateDumpRegistry.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/player/NetworkHelper.h"
#include "game/screens/ScreenFlow.h"

namespace kelvane {

namespace {

constexpr int kDesignWidth = 540;
constexpr int kDesignHeight = 960;
// A tab in the background gets no frames; coming back must not throw the game the whole gap at once.
constexpr double kLongestStepMs = 100;

}  // namespace

WebHost::~WebHost() {
    ke::HttpClient::destroyInstance();
    if (_view) _view->release();
    if (_bridge && HostBridge::current() == _bridge.get()) HostBridge::install(nullptr);
}

bool WebHost::start(const std::string& cloudUrl) {
    _cloudUrl = cloudUrl;
    _bridge = std::make_unique<DesktopHostBridge>(cloudUrl);
    HostBridge::install(_bridge.get());
    _accountActions = std::make_unique<CloudAccountActions>(*_bridge);
    _bridge->setAccountActions([this](const AccountRequest& request) { _accountActions->run(request); });
    const long clockSeed = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    srand48(ke::seedFor(clockSeed));

    ke::WindowConfig config;
    config.title = "Kelvane Defense";
    config.scale = 1;  // the page's stylesheet sizes the canvas; SDL follows it
    std::string error;
    _window = ke::DesktopWindow::open(config, error);
    if (!_window) {
        ke::log("web: %s", error.c_str());
        return false;
    }
    ke::Renderer::setCurrent(_window->getRenderer());
    ke::Director* director = ke::Director::getInstance();
    director->setRenderer(_window->getRenderer());
    _view = ke::GLView::create();
    _view->retain();
    int width = 0, height = 0;
    _window->getFrameSize(width, height);
    _view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    _view->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setOpenGLView(_view);
    director->setAnimationInterval(1.0f / 60);

    ke::Application* application = ke::Application::getInstance();
    if (application && !application->applicationDidFinishLaunching()) {
        ke::log("web: the game did not start");
        return false;
    }
    if (director->getSceneCount() == 0) {
        ke::Scene* title = ke::SceneRegistry::getInstance().create(ScreenFlow::title());
        if (!title) {
            ke::log("web: no title screen");
            return false;
        }
        director->runWithScene(title);
    }
    // Nobody is logged in until the service says so in this tab.
    ke::UserDefault::getInstance()->setIntegerForKey("uid", NetworkHelper::NO_USER);
    return true;
}

void WebHost::step(double nowMs) {
    const double elapsed = _lastMs < 0 ? 1000.0 / 60 : std::clamp(nowMs - _lastMs, 0.0, kLongestStepMs);
    _lastMs = nowMs;
    _window->pumpEvents(*this);
    ke::Director::getInstance()->mainLoop(static_cast<float>(elapsed / 1000));
    ++_frames;
}

void WebHost::login(const std::string& account, const std::string& password, bool mayRegister) {
    if (_cloudUrl.empty() || account.empty() || password.empty()) {
        ke::log("cloud: a login needs the service, an account and a password");
        return;
    }
    _login = std::make_unique<CloudLogin>(*_bridge, _cloudUrl, CloudLogin::Account{account, password, mayRegister});
    _login->start();
}

std::string WebHost::dumpState() const {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    const std::string name = scene ? ke::StateDumpRegistry::className(typeid(*scene)) : "";
    std::string state = ke::StateDumpRegistry::getInstance().dump(name, scene);
    if (_login) {
        // The login's progress, for the page and its tests.
        const char* states[] = {"idle", "logging in", "registering", "fetching", "logged in", "failed"};
        if (!state.empty() && state.back() == '}') {
            state.pop_back();
            state += std::string(state.size() > 1 ? "," : "") + "\"login\":\"" +
                     states[static_cast<int>(_login->getState())] + "\"}";
        }
    }
    return state;
}

void WebHost::onVisibilityChanged(bool visible) {
    ke::Director* director = ke::Director::getInstance();
    ke::Application* application = ke::Application::getInstance();
    if (visible) {
        if (application) application->applicationWillEnterForeground();
        director->startAnimation();
    } else {
        _view->cancelAllTouches();
        if (application) application->applicationDidEnterBackground();
        director->stopAnimation();
    }
}

}  // namespace kelvane
