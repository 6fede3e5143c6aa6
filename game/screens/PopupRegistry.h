#pragma once

#include <functional>
#include <map>
#include <string>

namespace ke {
class Node;
}

// The pop-ups one screen lays over another ("preparation:12" over the level map, "purchase:3" over the
// shop), found by name like the scenes, so the screen that opens one does not depend on the code
// that builds it.
class PopupRegistry {
  public:
    // Returns the new pop-up autoreleased, or nullptr when the argument makes no sense to it.
    using Factory = std::function<ke::Node*(const std::string& argument)>;

    static PopupRegistry& getInstance();

    // A later factory of the same name replaces the earlier one.
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const;

    // Adds the pop-up `request` names to `parent` at `z` and returns it; nullptr (and a log line) when
    // no pop-up answers.
    ke::Node* open(const std::string& request, ke::Node* parent, int z) const;

    static std::string preparation(int level);
    static std::string purchase(int good);
    static std::string noticeBoard();

  private:
    std::map<std::string, Factory> _factories;
};
