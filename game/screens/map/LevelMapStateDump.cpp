#include "game/screens/map/LevelMapStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataInit.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"
#include "game/screens/map/InGameLayer.h"
#include "game/screens/map/LevelMapScene.h"

std::string LevelMapStateDump::toJson(const LevelMapScene& scene) {
    nlohmann::json state = {{"scene", "LevelMapScene"}};
    const InGameLayer* map = scene.getLayer();
    if (!map) return state.dump();

    nlohmann::json packs = nlohmann::json::array();
    for (ke::Node* child : map->getChildren()) {
        if (auto* pack = dynamic_cast<Package_pop*>(child); pack && !pack->isClosing())
            packs.push_back(pack->getKind());
    }
    nlohmann::json results = nlohmann::json::array();
    const int first = map->getLevelMode() == 2 ? Userdata::MAP_LEVELS : 0;
    for (int node = 1; node <= InGameLayer::NODES; ++node)
        results.push_back(DataInit::sharedData()->getUpLevelStar(first + node));

    state["levelMode"] = map->getLevelMode();
    state["mapY"] = map->getMapY();
    state["node"] = map->getNodeIndex();
    state["focus"] = map->getFocusName() ? map->getFocusName() : "";
    state["gliding"] = map->getScroll().isGlidingUp() ? "up" : map->getScroll().isGlidingDown() ? "down" : "";
    state["packs"] = packs;
    state["results"] = results;
    state["tipShown"] = map->getTipPanel() && map->getTipPanel()->isVisible();
    state["tip"] = map->getTipLabel() ? map->getTipLabel()->getString() : "";
    state["tipsNum"] = Userdata::sharedUserdata()->tipsNum;
    return state.dump();
}
