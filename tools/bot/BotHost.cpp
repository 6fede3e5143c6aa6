/*
 * Brings the engine up for a bot session and takes it down again. open() settles the environment
 * first, since the data folder, the resources and the audio driver are passed on as environment
 * variables, then picks a renderer, and last hands the director a view of the design size. Without
 * a screenshot folder everything draws on the null renderer; with one, a headless window supplies
 * a second renderer for the camera. The destructor undoes this, and also copes with an open() that
 * stopped at the window.
 */
#include "tools/bot/BotHost.h"

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/DesktopWindow.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/screens/GameRegistration.h"
#include "tools/bot/BotCamera.h"

namespace {

constexpr int DESIGN_WIDTH = 540;
constexpr int DESIGN_HEIGHT = 960;

}  // namespace

BotHost::BotHost() = default;

BotHost::~BotHost() {
    // The same order as the desktop program: requests, scenes and caches while their renderer lives.
    ke::HttpClient::destroyInstance();
    ke::Director::getInstance()->reset();
    Userdata::purgeUserdata();
    DataInit::purgeData();
    ke::shutDownEngineServices();
    // Balances the retain() in open(); the view is still null when open() failed at the window.
    if (m_view) m_view->release();
    m_camera.reset();
    m_window.reset();
    // Set only when useOwnDataFolder() made the folder, so one named by the caller's environment
    // is left alone.
    if (!m_ownDataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_ownDataDir, ignored);
    }
}

// A bot run must never spend the bombs in somebody's real save.
bool BotHost::dumpState(const std::string& file) {
    ke::Scene* scene = ke::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    return ke::StateDumpRegistry::getInstance().write(file, ke::StateDumpRegistry::className(typeid(*scene)), scene);
}

void BotHost::useOwnDataFolder() {
    const char* given = std::getenv("KELVANE_DATA_DIR");
    if (given && *given) return;
    // mkdtemp() writes the folder's final name over the six X's, so the pattern needs a buffer of
    // its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_ownDataDir = pattern;
    setenv("KELVANE_DATA_DIR", m_ownDataDir.c_str(), 1);
}

bool BotHost::open(const std::string& screenshotDir, std::string& error) {
    useOwnDataFolder();
    // Every battle begins with its save made afresh, so nothing in the store outlives the run.
    ke::UserDefault::setScratchStore(true);
    if (!std::getenv("KELVANE_RESOURCES")) setenv("KELVANE_RESOURCES", KELVANE_BOT_RESOURCES, 1);
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ke::Renderer* renderer = &m_null;
    int width = DESIGN_WIDTH, height = DESIGN_HEIGHT;
    if (!screenshotDir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(screenshotDir, made);
        ke::WindowConfig config;
        config.title = "Kelvane Defense bot";
        config.headless = true;
        config.scale = 1;
        config.designWidth = DESIGN_WIDTH;
        config.designHeight = DESIGN_HEIGHT;
        m_window = ke::DesktopWindow::open(config, error);
        if (!m_window) return false;
        renderer = m_window->getRenderer();
        m_window->getFrameSize(width, height);
        m_camera = std::make_unique<BotCamera>(screenshotDir, *renderer, m_null);
    }
    ke::Renderer::setCurrent(renderer);
    ke::Director* director = ke::Director::getInstance();
    // With a camera the director keeps the null renderer, although the current renderer is the
    // window's; the camera gets both.
    director->setRenderer(m_camera ? static_cast<ke::Renderer*>(&m_null) : renderer);
    m_view = ke::GLView::create();
    m_view->retain();
    m_view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    m_view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    director->setOpenGLView(m_view);
    director->setAnimationInterval(1.0f / 60);
    // The same screens and dumps as kelvane's, so a replay's state can be compared with the bot's whole.
    GameRegistration::registerAll();
    return true;
}
