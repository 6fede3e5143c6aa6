/*
 * Prepares the director and its view at launch, starts the title unless the host brings its own
 * first scene, and pauses and resumes animation and music together as the program leaves and
 * returns.
 */
#include "game/screens/title/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "game/host/SaveProblemToasts.h"
#include "game/screens/title/WelcometoGame.h"

namespace {

constexpr double FRAME_INTERVAL = 1.0 / 60;
constexpr float DESIGN_WIDTH = 540;
constexpr float DESIGN_HEIGHT = 960;

}  // namespace

AppDelegate::~AppDelegate() {
    ke::AudioEngine::end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    SaveProblemToasts::install();
    ke::Director* director = ke::Director::getInstance();
    director->setAnimationInterval(FRAME_INTERVAL);
    // A view that is already set is kept; a new one is made only when there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(ke::GLView::create());
    // The view always shows the whole design area, letterboxed where the screen's shape differs.
    director->getOpenGLView()->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    // Checked after the view is set up, so a host that brings its own scene still gets the frame
    // rate and the design size.
    if (!m_showsTitle) return true;
    WelcometoGame* title = WelcometoGame::CreateScene(true, true);
    // Without a title there is nothing to run, and the launch is reported as failed.
    if (!title) return false;
    director->runWithScene(title);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    ke::Director::getInstance()->stopAnimation();
    ke::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    ke::Director::getInstance()->startAnimation();
    ke::AudioEngine::getInstance()->resumeBackgroundMusic();
}
