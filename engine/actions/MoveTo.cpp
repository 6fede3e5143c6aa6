/*
 * Reuses MoveBy's update by working out the displacement at each start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace ke {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    return autoreleased(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _end = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _end);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Overwrites _delta at every start, while _end keeps the goal for clones. Moves by others
    // during the run also shift the landing point.
    _delta = _end - target->getPosition();
}

}  // namespace ke
