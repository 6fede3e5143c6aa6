#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/host/SceneRegistry.h"
#include "game/navigation/ScreenRequests.h"

namespace ke {
class Node;
class Scene;
}  // namespace ke

// The one way one screen leads to another. A screen opens another with that screen's request
// (ScreenRequests.h), not by including it, so every screen is built and tested on its own, and a
// screen that is not in this program leaves the player where they are (with a log line) instead of
// failing the build. Each screen says how it is made from its request once, in the game's
// registration; a scene is then also made from its text by name, for the hosts' --start.
class ScreenFlow {
  public:
    enum class Transition { None, Fade, MoveInFromLeft, MoveInFromRight, PageTurn };

    // Returns the new scene autoreleased, or nullptr when the request makes no sense to it.
    template <class Request>
    using SceneMaker = std::function<ke::Scene*(const Request&)>;
    // Returns the new pop-up autoreleased and not yet added, or nullptr; `parent` is the node it will
    // be laid over.
    template <class Request>
    using PopupMaker = std::function<ke::Node*(const Request&, ke::Node& parent)>;

    // A later maker for the same request replaces the earlier one; an empty one removes it.
    template <class Request>
    static void addScene(SceneMaker<Request> maker) {
        sceneMaker<Request>() = std::move(maker);
        ke::SceneRegistry::getInstance().add(Request::NAME, [](const std::string& argument) -> ke::Scene* {
            const std::optional<Request> request = Request::decode(argument);
            return request ? create(*request) : nullptr;
        });
    }

    template <class Request>
    static void addPopup(PopupMaker<Request> maker) {
        popupMaker<Request>() = std::move(maker);
    }

    // The scene `request` names; nullptr (and a log line) when nobody makes it.
    template <class Request>
    static ke::Scene* create(const Request& request) {
        const SceneMaker<Request>& maker = sceneMaker<Request>();
        ke::Scene* scene = maker ? maker(request) : nullptr;
        if (!scene) refused("screen", textOf(request));
        return scene;
    }

    // Replaces the running scene with the one `request` names; false (and a log line) when nobody
    // makes it.
    template <class Request>
    static bool replace(const Request& request, Transition transition = Transition::None, float seconds = 0) {
        ke::Scene* scene = create(request);
        if (scene) show(scene, transition, seconds);
        return scene != nullptr;
    }

    // Lays the pop-up `request` names over `parent` at `z` (with `tag` unless −1) and returns it;
    // nullptr (and a log line) when nobody makes it.
    template <class Request>
    static ke::Node* open(const Request& request, ke::Node* parent, int z, int tag = -1) {
        ke::Node* popup = parent ? build(request, *parent) : nullptr;
        if (popup) lay(popup, *parent, z, tag);
        return popup;
    }

    // The pop-up `request` names, built for `parent` but not yet added, for an opener that has to do
    // something between the two; nullptr (and a log line) when nobody makes it.
    template <class Request>
    static ke::Node* build(const Request& request, ke::Node& parent) {
        const PopupMaker<Request>& maker = popupMaker<Request>();
        ke::Node* popup = maker ? maker(request, parent) : nullptr;
        if (!popup) refused("pop-up", textOf(request));
        return popup;
    }

  private:
    template <class Request>
    static SceneMaker<Request>& sceneMaker() {
        static SceneMaker<Request> maker;
        return maker;
    }

    template <class Request>
    static PopupMaker<Request>& popupMaker() {
        static PopupMaker<Request> maker;
        return maker;
    }

    static void show(ke::Scene* scene, Transition transition, float seconds);
    static void lay(ke::Node* popup, ke::Node& parent, int z, int tag);
    static void refused(const char* what, const std::string& request);
};
