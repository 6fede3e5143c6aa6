#pragma once

#include <vector>

namespace ke {
class Node;
struct Vec2;
}

class FocusFrame;

// A screen's focus names with the (container, item) pair each stands for. Names are compared by
// identity, the way screens keep them as constants of their own. The nodes are not retained: they
// belong to the screen's tree for as long as the screen lives.
class FocusItems {
  public:
    // A name added again takes the new pair.
    void add(const char* name, ke::Node* container, ke::Node* item);
    ke::Node* getContainer(const char* name) const;
    ke::Node* getItem(const char* name) const;
    bool contains(const char* name) const { return find(name) != nullptr; }

    // Moves the frame onto the named item; false, with the frame left where it was, for a name
    // without a pair or with a missing node.
    bool select(const char* name, FocusFrame& frame) const;

    // The name of the shown item whose picture covers `worldPoint`, or nullptr.
    const char* nameAt(const ke::Vec2& worldPoint) const;

  private:
    struct Entry {
        const char* name;
        ke::Node* container;
        ke::Node* item;
    };
    const Entry* find(const char* name) const;

    std::vector<Entry> m_entries;
};
