#pragma once

#include "engine/scene/Scene.h"

namespace ke {

// A scene that shows the way from the scene on screen to the next one over a duration. The old
// scene hears onExitTransitionDidStart and the new one onEnter as the transition starts; when it
// ends the old one hears onExit, the new one onEnterTransitionDidFinish, and the new one takes the
// transition's place. By default the new scene is drawn over the old one; subclasses draw the
// effect, usually from getProgress() or with actions on the two scenes.
class TransitionScene : public Scene {
  public:
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    float getDuration() const { return _duration; }
    // 0 when the transition starts, 1 when it ends.
    float getProgress() const;
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }

  protected:
    TransitionScene() = default;

    // Hands the screen to the new scene; runs by itself once the duration has passed.
    virtual void finish();
    // Every frame, once the progress has moved on: what the effect changes in the game itself
    // (not just in its picture) belongs here, since a frame nobody sees is never drawn.
    virtual void onProgress() {}

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0;
    float _elapsed = 0;

  private:
    bool _finished = false;
};

}  // namespace ke
