#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace ke {

namespace {
bool isTransition(const Scene* scene) {
    return dynamic_cast<const TransitionScene*>(scene) != nullptr;
}
}  // namespace

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _nullRenderer(std::make_unique<NullRenderer>()) {
    // Actions step before any other update, so game code sees this frame's positions.
    _scheduler->scheduleUpdate(_actionManager.get(), Scheduler::kPrioritySystem, false,
                               [manager = _actionManager.get()](float dt) { manager->update(dt); });
    _view = GLView::create();
    _view->retain();
}

// The process is ending: everything that may call back into the Director goes while it still works.
Director::~Director() {
    tearDownScenes();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _scheduler->unscheduleAll();
    AutoreleasePool::getInstance()->clear();
    _view->release();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || _runningScene || _nextScene) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_scenes.empty()) {
        pushScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    _scenes.replace(_scenes.size() - 1, scene);
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    _sendCleanupToScene = false;
    _scenes.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_scenes.empty()) return;
    _scenes.popBack();
    if (_scenes.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _scenes.back();
}

Size Director::getWinSize() const {
    return _view->getDesignResolutionSize();
}

Size Director::getVisibleSize() const {
    return _view->getVisibleSize();
}

Vec2 Director::getVisibleOrigin() const {
    return _view->getVisibleOrigin();
}

void Director::setOpenGLView(GLView* view) {
    if (!view || view == _view) return;
    view->retain();
    _view->release();
    _view = view;
}

Renderer* Director::getRenderer() const {
    if (_renderer) return _renderer;
    if (Renderer* current = Renderer::getCurrent()) return current;
    return _nullRenderer.get();
}

// A transition coming in takes over the old scene's exit; a transition going out has already
// brought the new scene in.
void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    bool runningIsTransition = isTransition(_runningScene);
    if (_runningScene && !isTransition(next)) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    next->retain();
    if (_runningScene) _runningScene->release();
    _runningScene = next;
    _sceneChanged = true;
    if (!runningIsTransition) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    _scheduler->runFunctionsQueuedForMainThread();
    if (_endRequested) {
        _endRequested = false;
        _ended = true;
        tearDownScenes();
    }
    if (_animating && !_ended) {
        // A clock stepping backwards (a changed system time) must not run the game in reverse.
        _deltaTime = std::max(0.0f, dt);
        _scheduler->update(_deltaTime);
        if (_nextScene) setNextScene();
        drawScene();
        ++_totalFrames;
    }
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    if (!_runningScene) return;
    Renderer* renderer = getRenderer();
    // Nobody sees this frame, so it builds no draw data. What moved meanwhile stays marked, and the
    // next frame shown brings its cached transforms up to date.
    if (!renderer->showsFrames()) return;
    renderer->beginFrame();
    // A scene that was drawn inside a transition cached transforms under the transition's own.
    _runningScene->visit(*renderer, AffineTransform::IDENTITY, _sceneChanged);
    _sceneChanged = false;
    renderer->endFrame();
}

void Director::tearDownScenes() {
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    _nextScene = nullptr;
    // Scenes pushed beneath the running one were never torn down by a scene change.
    Vector<Scene*> scenes;
    scenes.swap(_scenes);
    for (Scene* scene : scenes) scene->cleanup();
}

void Director::reset() {
    _view->cancelAllTouches();
    tearDownScenes();
    _scheduler->unscheduleAll();
    _scheduler->discardFunctionsQueuedForMainThread();
    _scheduler->scheduleUpdate(_actionManager.get(), Scheduler::kPrioritySystem, false,
                               [manager = _actionManager.get()](float dt) { manager->update(dt); });
    _scheduler->setTimeScale(1);
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    AutoreleasePool::getInstance()->clear();
    setOpenGLView(GLView::create());
    AutoreleasePool::getInstance()->clear();
    _renderer = nullptr;
    _animationInterval = 1.0 / 60;
    _animating = true;
    _runUnseen = false;
    _endRequested = false;
    _ended = false;
    _totalFrames = 0;
    _deltaTime = 0;
}

}  // namespace ke
