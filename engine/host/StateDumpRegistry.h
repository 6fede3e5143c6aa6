#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

namespace ke {

class Scene;

// What a state dump says about the running scene: one JSON object with at least "scene" (the
// scene's class name). Each scene class that tests look into registers a dumper that writes the
// whole object; every other scene gets {"scene": "<class>"}.
class StateDumpRegistry {
  public:
    // Returns the complete JSON object text for the scene it was registered for.
    using Dumper = std::function<std::string(Scene* scene)>;

    static StateDumpRegistry& getInstance();

    void add(const std::string& sceneClass, Dumper dumper);
    bool has(const std::string& sceneClass) const;
    // A member every scene's object carries besides its own: `value` returns the member's JSON text.
    // A later section of the same name replaces the earlier one.
    void addSection(const std::string& member, Dumper value);

    // The object for `scene`, whose class is `sceneClass`; {"scene": null} without a scene.
    std::string dump(const std::string& sceneClass, Scene* scene) const;
    // Writes dump(...) and a newline to `path`; false when the file cannot be written.
    bool write(const std::string& path, const std::string& sceneClass, Scene* scene) const;

    // The class name of a type without its namespaces: "Scene" for ke::Scene.
    static std::string className(const std::type_info& type);
    // `text` as a JSON string literal, quotes included.
    static std::string quoted(const std::string& text);

  private:
    std::map<std::string, Dumper> _dumpers;
    std::map<std::string, Dumper> _sections;
};

}  // namespace ke
