/*
 * Sets up the engine for checked battles and acts as the game's HostBridge. The constructor
 * prepares folder and environment first, then renderer, view and screens, and installs itself
 * last; the destructor uninstalls first and then takes the rest down. Between battles startOver
 * drops the scene, the cached player data and the stored save but keeps the view. Data points sent
 * by the game pile up in m_dataPoints until the next startOver.
 */
#include "tools/battlecheck/BattleCheckHost.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/data/DataInit.h"
#include "game/player/Userdata.h"
#include "game/screens/GameRegistration.h"

namespace {

constexpr int DESIGN_WIDTH = 540;
constexpr int DESIGN_HEIGHT = 960;

}  // namespace

BattleCheckHost::BattleCheckHost() {
    // A checked battle spends bombs and stars: never in somebody's real save.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-battle-check-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real path. If it fails,
    // m_ownDataDir stays empty and the destructor removes no folder.
    if (mkdtemp(pattern.data())) {
        m_ownDataDir = pattern;
        setenv("KELVANE_DATA_DIR", m_ownDataDir.c_str(), 1);
    }
    if (!std::getenv("KELVANE_RESOURCES")) setenv("KELVANE_RESOURCES", KELVANE_BATTLECHECK_RESOURCES, 1);
    // The final 0 leaves a driver that is already set as it is.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ke::FileUtils::getInstance()->setResourceRoot(std::getenv("KELVANE_RESOURCES"));
    ke::Renderer::setCurrent(&m_null);
    ke::Director* director = ke::Director::getInstance();
    director->setRenderer(&m_null);
    m_view = ke::GLView::create();
    m_view->retain();
    // Frame and design size are equal, so points and pixels have the same scale.
    m_view->setFrameSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    m_view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    director->setOpenGLView(m_view);
    director->setAnimationInterval(1.0f / 60);
    GameRegistration::registerAll();
    HostBridge::install(this);
}

BattleCheckHost::~BattleCheckHost() {
    // Uninstalled first, so that the teardown below finds no host that is half gone.
    HostBridge::install(nullptr);
    ke::Director::getInstance()->reset();
    Userdata::purgeUserdata();
    DataInit::purgeData();
    ke::shutDownEngineServices();
    if (m_view) m_view->release();
    if (!m_ownDataDir.empty()) {
        // Given an error code, remove_all reports a file error there instead of throwing, which in
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_ownDataDir, ignored);
    }
}

void BattleCheckHost::startOver() {
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    director->setOpenGLView(m_view);
    director->getScheduler()->setTimeScale(1.0f);
    ke::AutoreleasePool::getInstance()->clear();
    Userdata::purgeUserdata();
    DataInit::purgeData();
    ke::UserDefault::getInstance()->deleteBackingStore();
    ke::UserDefault::destroyInstance();
    m_dataPoints.clear();
}

bool BattleCheckHost::callStaticVoidMethod(const std::string&, const std::string& method, const std::string&,
                                           const std::vector<Argument>& args) {
    if (method != "uploadDataPointThree") return true;
    std::vector<int> values;
    for (const Argument& arg : args) {
        // get_if gives null for an argument of another type, so the ints alone are kept, in order:
        // 3, "a", 4 becomes {3, 4}.
        if (const int* value = std::get_if<int>(&arg)) values.push_back(*value);
    }
    m_dataPoints.push_back(values);
    return true;
}

bool BattleCheckHost::callStaticStringMethod(const std::string&, const std::string&, const std::string&,
                                             std::string& result) {
    // No cloud: the save stays on this machine.
    result.clear();
    return true;
}
