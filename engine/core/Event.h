#pragma once

namespace ke {

class Node;

// Something the dispatcher hands to listeners. A listener may end the walk with stopPropagation().
class Event {
  public:
    enum class Type { Touch, Keyboard, MouseScroll };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being served, or nullptr for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

  private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace ke
