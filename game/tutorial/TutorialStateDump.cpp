/*
 * Gathers the tutorial's state into one JSON text from three sources: the live values in the
 * shared DataInit, the raw flags in UserDefault, and the GuideLayer found by walking the scene
 * tree. registerSection hands toJson to the dump registry as a callback, so the work is done when
 * a dump asks for it.
 */
#include "game/tutorial/TutorialStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/host/StateDumpRegistry.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/data/DataInit.h"
#include "game/tutorial/GuideLayer.h"

namespace {

// Searches depth first, the node itself before its children, and stops at the first match. The
// node must not be null; toJson checks the scene before calling.
const GuideLayer* overlayIn(const ke::Node* node) {
    if (const auto* guide = dynamic_cast<const GuideLayer*>(node)) return guide;
    for (const ke::Node* child : node->getChildren())
        if (const GuideLayer* found = overlayIn(child)) return found;
    return nullptr;
}

// What the store holds under `key`, null when it holds nothing there.
nlohmann::json storedFlag(const char* key) {
    ke::UserDefault* store = ke::UserDefault::getInstance();
    // The hasKey test keeps a key that was never saved (null) apart from one saved as false.
    return store->hasKey(key) ? nlohmann::json(store->getBoolForKey(key)) : nlohmann::json();
}

}  // namespace

std::string TutorialStateDump::toJson(ke::Scene* scene) {
    const DataInit* data = DataInit::sharedData();
    nlohmann::json stored = nlohmann::json::object();
    for (const char* key : {"firstgame", "isguide", "isguide_enter", "isguide_startgame", "isguide_bomb",
                            "isguide_task", "isguide_gate", "isguide_yaoshui"})
        stored[key] = storedFlag(key);
    // Without a scene or an overlay, overlayKeyMode is written as null.
    const GuideLayer* overlay = scene ? overlayIn(scene) : nullptr;
    const nlohmann::json state = {
        {"step", static_cast<int>(data->getGuideStep())},
        {"guide", data->getIsGuide()},
        {"enterSelect", data->getIsGuideEnterSelect()},
        {"startGame", data->getIsGuideStartgame()},
        {"bomb", data->getIsGuideBomb()},
        {"task", data->getIsGuideTask()},
        {"gate", data->getIsGuideGate()},
        {"potion", data->getIsGuideYaoshui()},
        {"overlayKeyMode", overlay ? nlohmann::json(overlay->getKeyMode()) : nlohmann::json()},
        {"stored", stored},
    };
    return state.dump();
}

void TutorialStateDump::registerSection() {
    ke::StateDumpRegistry::getInstance().addSection("tutorial", &TutorialStateDump::toJson);
}
