#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ke {

class Scene;

// The scenes a host program can start by name. "battle:3" names the factory "battle" and hands it
// the argument "3"; "title" hands "" to the factory "title". The game adds its own scenes, the
// engine adds its demo, and the host looks them up without knowing either.
class SceneRegistry {
  public:
    // Returns the new scene autoreleased, or nullptr when the argument makes no sense to it.
    using Factory = std::function<Scene*(const std::string& argument)>;

    static SceneRegistry& getInstance();

    // The resources a scene reads first, given its argument, so a host can start on them early.
    using Pictures = std::function<std::vector<std::string>(const std::string& argument)>;

    // A later factory of the same name replaces the earlier one.
    void add(const std::string& name, Factory factory);
    void setPictures(const std::string& name, Pictures pictures);
    // None for a name that declared none.
    std::vector<std::string> picturesFor(const std::string& request) const;
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;

    // nullptr when the name is unknown or its factory declines the argument.
    Scene* create(const std::string& request) const;

    // "name:argument" split at the first colon.
    static void split(const std::string& request, std::string& name, std::string& argument);

  private:
    std::map<std::string, Factory> _factories;
    std::map<std::string, Pictures> _pictures;
};

}  // namespace ke
