/*
 * Writes a stored position to the target from update, replacing whatever position it had; without
 * a target, nothing happens.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace ke {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    return autoreleased(action, true);
}

Place* Place::clone() const {
    return Place::create(_position);
}

void Place::update(float /*t*/) {
    if (_target) _target->setPosition(_position);
}

}  // namespace ke
