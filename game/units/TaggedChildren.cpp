/*
 * Marks the tags in range that children carry, then scans up for a gap: with 0, 1 and 3 taken of
 * 5, it returns 2.
 */
#include "game/units/TaggedChildren.h"

int firstFreeTag(const ke::Node& parent, int tagCount) {
    std::vector<bool> taken(static_cast<size_t>(std::max(tagCount, 0)), false);
    for (ke::Node* child : parent.getChildren()) {
        const int tag = child->getTag();
        if (tag >= 0 && tag < tagCount) taken[static_cast<size_t>(tag)] = true;
    }
    for (int tag = 0; tag < tagCount; ++tag) {
        if (!taken[static_cast<size_t>(tag)]) return tag;
    }
    return tagCount;
}
