/*
 * Connects the engine, the game and the cloud login to a browser tab. start() must succeed before
 * step() or onVisibilityChanged() is called, since both use the window or view it creates. It
 * installs the host bridge first, then opens the window and shows the director, and only then lets
 * the game launch. After that each step() feeds input and elapsed time to the director, while a
 * login runs beside it through the same bridge and shows up in the state dump.
 */
#include "web/src/WebHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/Seed.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "game/navigation/ScreenFlow.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"

namespace kelvane {

namespace {

constexpr int kDesignWidth = 540;
constexpr int kDesignHeight = 960;
// A tab in the background gets no frames; coming back must not throw the game the whole gap at once.
constexpr double kLongestStepMs = 100;

}  // namespace

// The HTTP client goes first, while the bridge and login still exist. The members follow in
// reverse order of declaration, so the login and account actions go before the bridge they were
// built on.
WebHost::~WebHost() {
    ke::HttpClient::destroyInstance();
    if (_view) _view->release();
    // Uninstalls the bridge only if it is still the current one, so another installed since is
    // left alone.
    if (m_bridge && HostBridge::current() == m_bridge.get()) HostBridge::install(nullptr);
}

bool WebHost::start(const std::string& cloudUrl) {
    m_cloudUrl = cloudUrl;
    m_bridge = std::make_unique<DesktopHostBridge>(cloudUrl);
    HostBridge::install(m_bridge.get());
    m_accountActions = std::make_unique<CloudAccountActions>(*m_bridge);
    m_bridge->setAccountActions([this](const AccountRequest& request) { m_accountActions->run(request); });
    const long clockSeed = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    // Seeded before the game launches, so random numbers drawn while the first scene is built
    // already depend on it.
    srand48(ke::seedFor(clockSeed));

    ke::WindowConfig config;
    config.title = "Kelvane Defense";
    config.scale = 1;  // the page's stylesheet sizes the canvas; SDL follows it
    std::string error;
    m_window = ke::DesktopWindow::open(config, error);
    if (!m_window) {
        ke::log("web: %s", error.c_str());
        return false;
    }
    m_window->startControllers();
    _view = m_window->showDirector(kDesignWidth, kDesignHeight);
    ke::Director* director = ke::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);

    ke::Application* application = ke::Application::getInstance();
    if (application && !application->applicationDidFinishLaunching()) {
        ke::log("web: the game did not start");
        return false;
    }
    // The launch above may have started a scene itself; the title screen is used only when it did
    // not.
    if (director->getSceneCount() == 0) {
        ke::Scene* title = ScreenFlow::create(TitleRequest{});
        if (!title) {
            ke::log("web: no title screen");
            return false;
        }
        director->runWithScene(title);
    }
    // Nobody is logged in until the service says so in this tab.
    Userdata::setSignedInUser(NetworkHelper::NO_USER);
    return true;
}

void WebHost::step(double nowMs) {
    // The first call has no previous time and counts as 1/60 s. Later, 1000 to 1016 gives 16 ms, a
    // gap of 5000 ms is cut to 100, and a clock that steps back gives 0.
    const double elapsed = m_lastMs < 0 ? 1000.0 / 60 : std::clamp(nowMs - m_lastMs, 0.0, kLongestStepMs);
    // Keeps the real time, not the shortened step, so time cut off is dropped and not caught up
    // later.
    m_lastMs = nowMs;
    // Events come before the main loop, so input takes effect in the frame it arrives in.
    m_window->pumpEvents(*this);
    ke::Director::getInstance()->mainLoop(static_cast<float>(elapsed / 1000));
    ++m_frames;
}

void WebHost::login(const std::string& account, const std::string& password, bool mayRegister) {
    if (m_cloudUrl.empty() || account.empty() || password.empty()) {
        ke::log("cloud: a login needs the service, an account and a password");
        return;
    }
    // A new attempt replaces the previous CloudLogin, which is destroyed even if it had not
    // finished.
    m_login = std::make_unique<CloudLogin>(*m_bridge, m_cloudUrl, CloudLogin::Account{account, password, mayRegister});
    m_login->start();
}

std::string WebHost::dumpState() const {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    const std::string name = scene ? ke::StateDumpRegistry::className(typeid(*scene)) : "";
    std::string state = ke::StateDumpRegistry::getInstance().dump(name, scene);
    if (m_login) {
        // The login's progress, for the page and its tests.
        const char* states[] = {"idle", "logging in", "registering", "fetching", "logged in", "failed"};
        // Adds the login inside the closing brace: {"a":1} becomes {"a":1,"login":"failed"}, while
        // {} has nothing before it and needs no comma. The names are indexed by the login's state,
        // so their order must match that enum.
        if (!state.empty() && state.back() == '}') {
            state.pop_back();
            state += std::string(state.size() > 1 ? "," : "") + "\"login\":\"" +
                     states[static_cast<int>(m_login->getState())] + "\"}";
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
        // Touches are cancelled while the game is still in the foreground, so none stays held down
        // across the pause.
        _view->cancelAllTouches();
        if (application) application->applicationDidEnterBackground();
        director->stopAnimation();
    }
}

}  // namespace kelvane
