/*
 * Shows an animation's frames on a sprite by turning elapsed time into a frame index.
 * initWithAnimation() works out when each frame starts within a pass, frameIndexAt() searches
 * those times, and show() changes the sprite only when the index changes. Animations with a set
 * number of loops go through the timed base class, while endless ones count time themselves and
 * never finish.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace ke {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    return autoreleased(action, action->initWithAnimation(animation));
}

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation->retain();
    _animation = animation;
    const double unit = animation->getDelayPerUnit();
    double start = 0;
    for (AnimationFrame* frame : animation->getFrames()) {
        // With a unit of 0.1 s and frames of 1, 2 and 1 units the starts are 0, 0.1 and 0.3 and a
        // pass lasts 0.4 s; three loops make 1.2 s.
        _frameStarts.push_back(start);
        start += frame->getDelayUnits() * unit;
    }
    _passDuration = start;
    const int loops = animation->getLoops();
    return ActionInterval::initWithDuration(static_cast<float>(_passDuration * (loops > 0 ? loops : 1)));
}

Animate* Animate::clone() const {
    return Animate::create(_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // An action can be started again, so the frame kept from the earlier start is let go first.
    if (_originalFrame) _originalFrame->release();
    _originalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        _originalFrame = sprite->getSpriteFrame();
        // A sprite made from a file has no frame yet: its picture becomes one, so it can come back.
        if (!_originalFrame && sprite->getTexture()) {
            _originalFrame = SpriteFrame::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                                            sprite->isTextureRectRotated(), Vec2::ZERO,
                                                            sprite->getContentSize());
        }
        if (_originalFrame) _originalFrame->retain();
    }
    // Forgetting the last index makes show() set the first frame even if that index was the last
    // one shown.
    _shown = -1;
    show(frameIndexAt(0));
}

int Animate::frameIndexAt(double seconds) const {
    const int count = static_cast<int>(_frameStarts.size());
    if (count == 0) return -1;
    const bool forever = _animation->getLoops() < 0;
    const int loops = std::max(1, _animation->getLoops());
    // Frames without any length go straight to the last one, which also avoids a remainder by
    // zero.
    if (_passDuration <= 0) return count - 1;
    if (!forever && seconds + kTimeEpsilon >= _passDuration * loops) return count - 1;
    // Most animations are within their first pass, where the remainder is the time itself.
    double within = seconds >= 0 && seconds < _passDuration ? seconds : std::fmod(seconds, _passDuration);
    // Float time that lands a hair short of a whole pass belongs to the next pass.
    if (_passDuration - within <= kTimeEpsilon) within = 0;
    // Finds the last frame that has started. With starts 0, 0.1 and 0.3 and a 0.4 s pass, 0.75 s
    // leaves 0.35 s, which gives index 2.
    int index = 0;
    while (index + 1 < count && _frameStarts[index + 1] <= within + kTimeEpsilon) ++index;
    return index;
}

void Animate::step(float dt) {
    if (_animation->getLoops() >= 0) {
        ActionInterval::step(dt);
        return;
    }
    // The base step would hold the progress at 1 after one pass, so an endless animation uses its
    // raw elapsed time.
    _elapsed += dt;
    show(frameIndexAt(_elapsed));
}

void Animate::update(float t) {
    show(frameIndexAt(static_cast<double>(t) * _duration));
}

bool Animate::isDone() const {
    return _animation->getLoops() >= 0 && ActionInterval::isDone();
}

void Animate::show(int index) {
    if (index < 0 || index == _shown) return;
    auto* sprite = dynamic_cast<Sprite*>(_target);
    // On a node that is not a sprite the action runs its time without showing anything.
    if (!sprite) return;
    _shown = index;
    sprite->setSpriteFrame(_animation->getFrames().at(index)->getSpriteFrame());
}

void Animate::stop() {
    // The picture is restored before the base stop(), which clears the target needed here.
    if (_animation->getRestoreOriginalFrame() && _originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame);
    }
    ActionInterval::stop();
}

}  // namespace ke
