/*
 * Stores scene factories and picture lists in two maps keyed by name, and serves a request by
 * splitting it, looking up the name and calling the stored function with the argument. The maps
 * are filled independently, so a scene can have a factory and no pictures.
 */
#include "engine/host/SceneRegistry.h"

namespace ke {

SceneRegistry& SceneRegistry::getInstance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
    _factories[name] = std::move(factory);
}

// Takes a bare name, not a request: "battle:3" is not found even when "battle" is registered.
bool SceneRegistry::has(const std::string& name) const {
    return _factories.count(name) > 0;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> list;
    for (const auto& [name, factory] : _factories) list.push_back(name);
    return list;
}

void SceneRegistry::setPictures(const std::string& name, Pictures pictures) {
    _pictures[name] = std::move(pictures);
}

std::vector<std::string> SceneRegistry::picturesFor(const std::string& request) const {
    std::string name, argument;
    split(request, name, argument);
    const auto found = _pictures.find(name);
    return found == _pictures.end() ? std::vector<std::string>{} : found->second(argument);
}

Scene* SceneRegistry::create(const std::string& request) const {
    std::string name, argument;
    split(request, name, argument);
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second(argument);
}

void SceneRegistry::split(const std::string& request, std::string& name, std::string& argument) {
    const auto colon = request.find(':');
    // With no colon, substr(0, npos) is the whole request; "a:b:c" gives "a" and "b:c".
    name = request.substr(0, colon);
    argument = colon == std::string::npos ? "" : request.substr(colon + 1);
}

}  // namespace ke
