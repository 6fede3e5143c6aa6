#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"

namespace ke {

class Sprite;

// Shows the frames of an animation on a sprite, each for its delay units × the delay per unit,
// as many times as the animation's loops (-1: for ever, and the action never ends). When the
// animation asks for it, the sprite gets back the frame it showed before the action started.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    bool initWithAnimation(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

    Animation* getAnimation() const { return _animation; }
    // The frame index shown at `seconds` into the action (for tests and tools).
    int frameIndexAt(double seconds) const;

  private:
    void show(int index);

    Animation* _animation = nullptr;
    std::vector<double> _frameStarts;  // seconds into one pass where each frame starts
    double _passDuration = 0;
    SpriteFrame* _originalFrame = nullptr;
    int _shown = -1;
};

}  // namespace ke
