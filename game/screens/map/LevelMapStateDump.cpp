/*
 * Reads a running level map through its getters, together with the player's data and save, and
 * writes the result as one JSON object. It changes nothing in the map. Packs are looked for twice,
 * directly on the map and on the notice board laid over it.
 */
#include "game/screens/map/LevelMapStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/navigation/ScreenRequests.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/map/LevelMapScene.h"

namespace {

// The kinds of the packs laid over `opener` that are not on their way out.
nlohmann::json openPacks(const ke::Node* opener) {
    nlohmann::json packs = nlohmann::json::array();
    if (!opener) return packs;
    for (ke::Node* child : opener->getChildren()) {
        if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing())
            packs.push_back(pack->getKind());
    }
    return packs;
}

}  // namespace

std::string LevelMapStateDump::toJson(const LevelMapScene& scene) {
    nlohmann::json state = {{"scene", "LevelMapScene"}};
    const InGameLayer* map = scene.getLayer();
    // A scene without its layer still gives valid JSON, holding just the scene's name.
    if (!map) return state.dump();

    const ke::Node* board = map->getChildByName(NoticeBoardRequest::NAME);
    nlohmann::json results = nlohmann::json::array();
    // Results are stored by level, not by node, so on the second set node 1 reads level MAP_LEVELS
    // + 1.
    const int first = map->getLevelMode() == 2 ? Userdata::MAP_LEVELS : 0;
    for (int node = 1; node <= InGameLayer::NODES; ++node)
        results.push_back(DataInit::sharedData()->getUpLevelStar(first + node));

    state["levelMode"] = map->getLevelMode();
    state["mapY"] = map->getMapY();
    state["node"] = map->getNodeIndex();
    // A JSON string cannot be made from a null pointer, so a map without focus reports an empty
    // name.
    state["focus"] = map->getFocusName() ? map->getFocusName() : "";
    state["gliding"] = map->getScroll().isGlidingUp() ? "up" : map->getScroll().isGlidingDown() ? "down" : "";
    state["packs"] = openPacks(map);
    state["board"] = board != nullptr;
    // With no board open this is an empty list, because openPacks accepts null.
    state["boardPacks"] = openPacks(board);
    state["results"] = results;
    state["tipShown"] = map->getTipPanel() && map->getTipPanel()->isVisible();
    state["tip"] = map->getTipLabel() ? map->getTipLabel()->getString() : "";
    state["tipsNum"] = Userdata::sharedUserdata()->tipsNum;
    return state.dump();
}
