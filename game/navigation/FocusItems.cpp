/*
 * Keeps the focus names with their node pairs in a short list that lookups walk from the front;
 * most questions go through find(), while nameAt() works the other way, from a point on the screen
 * to a name.
 */
#include "game/navigation/FocusItems.h"

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "game/navigation/FocusFrame.h"

void FocusItems::add(const char* name, ke::Node* container, ke::Node* item) {
    // A repeated name is rewritten in place, so it keeps its rank in the list, which nameAt() uses
    // to settle overlaps.
    for (Entry& entry : m_entries) {
        if (entry.name == name) {
            entry.container = container;
            entry.item = item;
            return;
        }
    }
    m_entries.push_back({name, container, item});
}

const FocusItems::Entry* FocusItems::find(const char* name) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

ke::Node* FocusItems::getContainer(const char* name) const {
    const Entry* entry = find(name);
    return entry ? entry->container : nullptr;
}

ke::Node* FocusItems::getItem(const char* name) const {
    const Entry* entry = find(name);
    return entry ? entry->item : nullptr;
}

bool FocusItems::select(const char* name, FocusFrame& frame) const {
    const Entry* entry = find(name);
    if (!entry || !entry->container || !entry->item) return false;
    frame.select_item(entry->container, entry->item);
    return true;
}

const char* FocusItems::nameAt(const ke::Vec2& worldPoint) const {
    for (const Entry& entry : m_entries) {
        if (!entry.item || !entry.item->isVisible()) continue;
        const ke::Size size = entry.item->getContentSize();
        // In the item's own space its picture spans from (0, 0) to the content size. Where two
        // items overlap, the one added first wins.
        if (ke::Rect(0, 0, size.width, size.height).containsPoint(entry.item->convertToNodeSpace(worldPoint)))
            return entry.name;
    }
    return nullptr;
}
