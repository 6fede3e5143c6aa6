/*
 * Detaches the target from its parent from update, passing on the cleanup choice, which clones
 * keep; without a target, nothing happens.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace ke {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return autoreleased(action, true);
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(_cleanup);
}

void RemoveSelf::update(float /*t*/) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace ke
