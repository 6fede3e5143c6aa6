#pragma once

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"

// The managers of the field keep their units as children under the tags 0 .. tagCount − 1. Both
// look-ups take one pass over the children, however many units there are.

// The child as a T, or null. Units are exactly their class, so the type's identity settles it
// before a search of the class tree: the managers ask several times a frame for every unit.
template <class T>
T* asUnit(ke::Node* child) {
    if (typeid(*child) == typeid(T)) return static_cast<T*>(child);
    return dynamic_cast<T*>(child);
}

// For each tag in order, the first child carrying it, when that child is a T.
template <class T>
std::vector<T*> childrenInTagOrder(const ke::Node& parent, int tagCount) {
    // Kept from call to call: this runs several times a frame.
    thread_local std::vector<ke::Node*> first;
    first.assign(static_cast<size_t>(std::max(tagCount, 0)), nullptr);
    for (ke::Node* child : parent.getChildren()) {
        const int tag = child->getTag();
        if (tag >= 0 && tag < tagCount && !first[static_cast<size_t>(tag)])
            first[static_cast<size_t>(tag)] = child;
    }
    std::vector<T*> found;
    found.reserve(first.size());
    for (ke::Node* child : first) {
        if (!child) continue;
        if (T* unit = asUnit<T>(child)) found.push_back(unit);
    }
    return found;
}

// The lowest tag below tagCount that no child carries, or tagCount when all are taken.
int firstFreeTag(const ke::Node& parent, int tagCount);
