#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/SpriteFrame.h"

namespace ke {

// One picture of an animation and how many delay units it stays up.
class AnimationFrame : public Ref {
  public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    float getDelayUnits() const { return _delayUnits; }

  private:
    AnimationFrame(SpriteFrame* spriteFrame, float delayUnits);
    SpriteFrame* _spriteFrame;
    float _delayUnits;
};

// A sequence of sprite frames with a delay per unit, played `loops` times (-1: for ever) by Animate.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             int loops = 1);
    // Frames looked up in the sprite-frame cache; names that no loaded atlas has are skipped (and logged).
    static Animation* createWithSpriteFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                                 int loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    void addSpriteFrameWithFile(const std::string& filename);
    const Vector<AnimationFrame*>& getFrames() const { return _frames; }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    int getLoops() const { return _loops; }
    void setLoops(int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const;
    // Seconds of one pass through the frames.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

  private:
    Animation() = default;

    Vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0;
    int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace ke
