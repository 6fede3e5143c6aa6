#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

// The managers of the field keep their units as children under the tags 0 .. tagCount − 1. Both
// look-ups take one pass over the children, however many units there are.

// For each tag in order, the first child carrying it, when that child is a T.
template <class T>
std::vector<T*> childrenInTagOrder(const ke::Node& parent, int tagCount) {
    std::vector<ke::Node*> first(static_cast<size_t>(std::max(tagCount, 0)), nullptr);
    for (ke::Node* child : parent.getChildren()) {
        const int tag = child->getTag();
        if (tag >= 0 && tag < tagCount && !first[static_cast<size_t>(tag)])
            first[static_cast<size_t>(tag)] = child;
    }
    std::vector<T*> found;
    found.reserve(first.size());
    for (ke::Node* child : first) {
        if (auto* unit = dynamic_cast<T*>(child)) found.push_back(unit);
    }
    return found;
}

// The lowest tag below tagCount that no child carries, or tagCount when all are taken.
int firstFreeTag(const ke::Node& parent, int tagCount);
