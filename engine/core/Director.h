#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

namespace ke {

class ActionManager;
class EventDispatcher;
class GLView;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;

// Runs the game one frame at a time and keeps the stack of scenes. Scene changes asked for during
// a frame happen after that frame's timers and actions, before it is drawn, in the usual order:
// the old scene hears onExitTransitionDidStart and onExit before the new one hears onEnter and
// onEnterTransitionDidFinish; a transition scene spreads these over its duration.
class Director {
  public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene on screen (a transition while one plays); the scene asked for shows from the next
    // drawn frame.
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _scenes.size(); }

    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);
    // The renderer set here, else the program's current one, else a renderer that draws nothing.
    Renderer* getRenderer() const;
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    // A run that will show no frame at all (headless, nothing captured) says so, and effects that
    // only change the picture skip that work; the logic runs exactly as when it is seen.
    void setRunUnseen(bool unseen) { _runUnseen = unseen; }
    bool isRunUnseen() const { return _runUnseen; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    // While stopped, frames still run queued main-thread work and drain the pool, but nothing
    // moves or draws (the game is in the background).
    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }
    // Asks the host to quit; the next frame tears the scenes down.
    void end() { _endRequested = true; }
    bool isEnded() const { return _ended; }

    // One frame: main-thread queue, scheduler (scaled dt), scene change, draw, autorelease pool.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // Back to a fresh start between tests: scenes torn down, timers, actions, listeners and queued
    // work dropped, the default view restored.
    void reset();

  private:
    Director();
    ~Director();

    void setNextScene();
    void drawScene();
    void tearDownScenes();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<NullRenderer> _nullRenderer;
    Renderer* _renderer = nullptr;
    GLView* _view = nullptr;

    Vector<Scene*> _scenes;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    bool _sceneChanged = false;

    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _runUnseen = false;
    bool _endRequested = false;
    bool _ended = false;
    uint64_t _totalFrames = 0;
    float _deltaTime = 0;
};

}  // namespace ke
