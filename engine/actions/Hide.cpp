/*
 * Sets the target's visible flag to false from update, and does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace ke {

Hide* Hide::create() {
    return autoreleased(new Hide(), true);
}

Hide* Hide::clone() const {
    return Hide::create();
}

void Hide::update(float /*t*/) {
    if (_target) _target->setVisible(false);
}

}  // namespace ke
