/*
 * Runs two scenes side by side for a set time, holding a reference to both. Entering starts a
 * clock that feeds the progress and a one-shot timer that calls finish(), which asks the Director
 * for the new scene; the exit and cleanup calls then pass on to the old scene.
 */
#include "engine/core/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace ke {

namespace {
const std::string kFinishKey = "transition.finish";
const std::string kClockKey = "transition.clock";
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    return autoreleased(transition, transition->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    // A scene cannot be both the old and the new one.
    if (running == scene) return false;
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _inScene->retain();
    // Nothing on screen yet: the way in is from an empty scene.
    _outScene = running ? running : Scene::create();
    _outScene->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    // Either pointer is still null when initWithDuration() refused its arguments.
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _elapsed = 0;
    _finished = false;
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    schedule(
        [this](float dt) {
            _elapsed += dt;
            onProgress();
        },
        kClockKey);
    scheduleOnce([this](float) { finish(); }, _duration, kFinishKey);
}

void TransitionScene::finish() {
    // A second call must not replace the scene again.
    if (_finished) return;
    _finished = true;
    // Sets the progress to exactly 1, even if the summed frame times fell slightly short.
    _elapsed = _duration;
    unschedule(kClockKey);
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The new scene is left out because it goes on running.
    _outScene->cleanup();
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete and avoids dividing by zero.
    if (_duration <= 0) return 1;
    return std::clamp(_elapsed / _duration, 0.0f, 1.0f);
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    _outScene->visit(renderer, nodeToWorld, true);
    _inScene->visit(renderer, nodeToWorld, true);
}

}  // namespace ke
