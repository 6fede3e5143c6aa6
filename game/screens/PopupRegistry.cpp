/*
 * Keeps a map from pop-up names to factories and lays the pop-up a request names over a parent
 * node. open splits the request into name and argument, and the factory sees only the argument.
 */
#include "game/screens/PopupRegistry.h"

#include "engine/base/Log.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Node.h"

PopupRegistry& PopupRegistry::getInstance() {
    static PopupRegistry registry;
    return registry;
}

void PopupRegistry::add(const std::string& name, Factory factory) {
    _factories[name] = std::move(factory);
}

bool PopupRegistry::has(const std::string& name) const {
    return _factories.count(name) != 0;
}

ke::Node* PopupRegistry::open(const std::string& request, ke::Node* parent, int z) const {
    std::string name, argument;
    ke::SceneRegistry::split(request, name, argument);
    const auto found = _factories.find(name);
    // A null parent is treated like an unknown name: the factory is not run and the request is
    // logged.
    ke::Node* popup = found == _factories.end() || !parent ? nullptr : found->second(argument);
    if (!popup) {
        ke::log("screens: no pop-up answers \"%s\"", request.c_str());
        return nullptr;
    }
    parent->addChild(popup, z);
    return popup;
}

// The name before the colon must match the one given to add: level 12 gives "preparation:12".
std::string PopupRegistry::preparation(int level) {
    return "preparation:" + std::to_string(level);
}

std::string PopupRegistry::purchase(int good) {
    return "purchase:" + std::to_string(good);
}

std::string PopupRegistry::noticeBoard() {
    return "board";
}
