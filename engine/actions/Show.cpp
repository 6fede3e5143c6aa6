/*
 * Sets the target's visible flag to true from update, and does nothing without a target.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace ke {

Show* Show::create() {
    return autoreleased(new Show(), true);
}

Show* Show::clone() const {
    return Show::create();
}

void Show::update(float /*t*/) {
    if (_target) _target->setVisible(true);
}

}  // namespace ke
